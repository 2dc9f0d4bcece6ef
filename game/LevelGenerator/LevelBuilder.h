#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::LevelGenerator {

// Lays out the scene's lane from the level data. On create, before any component of the scene starts, it asks the
// scene's LevelGenerator for the level of the scene's LevelNo (index levelNo - 1; past the stored levels the
// generator draws a random one) and instantiates its segment templates under its own object, one after another
// along +z from the builder's origin, each advanced by the length on its template's LevelSegment. A level scene
// holds the shared set-up (which carries the generator), its LevelNo and this builder:
//   {"name": "Lane", "components": [{"type": "LevelBuilder"}]}
// A missing generator or LevelNo, or a level the generator cannot give, is logged and leaves the lane empty; a
// segment without a LevelSegment is logged and laid with length 0.
class LevelBuilder : public Engine::Behaviour {
 public:
  // The segments laid, in order (run-time state, shown in the state dump).
  std::vector<Engine::Ref<Engine::SceneObject>> segments;
  // Where the lane ends: the builder's local z after the last segment.
  float laneLength = 0.0f;

  static void Describe(Engine::Fields<LevelBuilder>& f);

 protected:
  void OnCreate() override;
};

}  // namespace Ostwick::LevelGenerator
