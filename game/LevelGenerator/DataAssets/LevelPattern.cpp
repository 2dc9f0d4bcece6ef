/*
 * Picks one of the pattern's modules by weight among those active at the level, then asks it for
 * the segment. The module advances its own cursor, which it shares with every other cell or
 * pattern using it.
 */
#include "game/LevelGenerator/DataAssets/LevelPattern.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "game/LevelGenerator/DataAssets/IRandomSource.h"
#include "game/LevelGenerator/DataAssets/LevelModule.h"

namespace Ostwick::LevelGenerator {

void LevelPattern::Describe(Engine::Fields<LevelPattern>& f) {
  f.Inherit<LevelGeneratorEntry>().Add("levelModules", &LevelPattern::_levelModules);
}

Engine::Ref<Engine::ObjectTemplate> LevelPattern::GetSegment(int levelIndex, IRandomSource& random) {
  std::vector<WeightedLevelModule*> candidates;
  std::int64_t total = 0;
  for (WeightedLevelModule& entry : _levelModules) {
    if (entry.module && entry.module->IsActiveAtIndex(levelIndex)) {
      candidates.push_back(&entry);
      // Negative weights count as 0 here and in the loop below; both must clamp alike, or the draw
      // would not match the total.
      total += std::max(entry.weight, 0);
    }
  }
  // Weights 2, 0, 3 give r from 1 to 5: 1 and 2 pick the first module, 3 to 5 the third, and
  // weight 0 is never picked. With a total of 0, r stays 1 and the result is null.
  std::int64_t r = random.DrawBelow(total) + 1;
  for (WeightedLevelModule* entry : candidates) {
    r -= std::max(entry->weight, 0);
    if (r <= 0) {
      return entry->module->GetSegment(levelIndex, random);
    }
  }
  return nullptr;
}

void LevelPattern::ClearIndex() {
  // Every present module is reset, whatever its intervals, and authoring errors are logged without
  // stopping the pass.
  for (const WeightedLevelModule& entry : _levelModules) {
    if (!entry.module) {
      LogMissingModuleError();
      continue;
    }
    if (entry.weight < 0) {
      Engine::Log::Error("Pattern <b>{}</b> gives the module {} the negative weight {}; it counts as 0", name(),
                         entry.module->name(), entry.weight);
    }
    entry.module->ClearIndex();
  }
}

void LevelPattern::LogMissingModuleError() const {
  Engine::Log::Error("Pattern <b>{}</b> has a missing module!", name());
}

}  // namespace Ostwick::LevelGenerator
