#pragma once
#include "engine/core/Ref.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::LevelGenerator {

class LevelModule;

// One choice of a pattern: a module and its relative chance. Written {"weight": 3, "module":
// "levels/Modules/Walls.json"}.
struct WeightedLevelModule {
  // Expected >= 0; a negative weight counts as 0 (and the pattern reports it).
  int weight = 1;
  // May be missing; the pattern then leaves this choice out and reports it.
  Engine::Ref<LevelModule> module;

  static void Describe(Engine::Fields<WeightedLevelModule>& f);
};

}  // namespace Ostwick::LevelGenerator
