#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/LayerBits.h"
#include "engine/math/Vec2i.h"
#include "engine/math/Vec3.h"

namespace Engine {
template <class T>
class Fields;
class SceneObject;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Penetration {

class StandardPenetration;

// On a block of a wall: when a teleport goes through it, the same-named blocks beside it along world x break with it,
// up to a number on each side, so the hole is wider than the teleport's line.
class PenetrateAdjacentCubes : public Engine::Behaviour {
 public:
  // x: most neighbours taken on each side. y is not read.
  Engine::Vec2i adjacentCubeAmount;
  // Distance between the centres of neighbouring blocks.
  float cubeSize = 1.0f;
  // Height above a probe point from which the probe ray starts.
  float yPositionAddition = 1.0f;
  Engine::LayerBits cubeMask;

  static void Describe(Engine::Fields<PenetrateAdjacentCubes>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void PenetrateAdjacents(Engine::SceneObject& penetratedObject);
  // Appends the blocks found along `direction`, up to the first gap.
  void CollectSide(Engine::Vec3 from, Engine::Vec3 direction);
  Engine::SceneObject* Probe(Engine::Vec3 point) const;

  Engine::Ref<StandardPenetration> _penetration;
  // Reused for every break.
  std::vector<Engine::SceneObject*> _list;
};

}  // namespace Ostwick::TeleportSystem::Penetration
