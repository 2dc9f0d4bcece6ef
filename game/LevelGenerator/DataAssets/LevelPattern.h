#pragma once
#include <vector>

#include "game/LevelGenerator/DataAssets/LevelGeneratorEntry.h"
#include "game/LevelGenerator/DataAssets/WeightedLevelModule.h"

namespace Ostwick::LevelGenerator {

// A weighted random choice among the modules active at the level index; the chosen module then hands out its next
// segment. Written:
//   {"type": "LevelPattern", "guiColor": [0.4, 0.5, 1],
//    "levelModules": [{"weight": 1, "module": "levels/Modules/Walls.json"}, {"weight": 3, "module": ...}]}
class LevelPattern final : public LevelGeneratorEntry {
 public:
  Engine::Ref<Engine::ObjectTemplate> GetSegment(int levelIndex, IRandomSource& random) override;
  // Clears every module's cursor; a missing module or a negative weight is reported in the log.
  void ClearIndex() override;
  Engine::ColorRGBA GetTypeColor() const override { return {0, 0, 1, 1}; }

  std::vector<WeightedLevelModule>& levelModules() { return _levelModules; }
  const std::vector<WeightedLevelModule>& levelModules() const { return _levelModules; }

  static void Describe(Engine::Fields<LevelPattern>& f);

 private:
  void LogMissingModuleError() const;

  std::vector<WeightedLevelModule> _levelModules;
};

}  // namespace Ostwick::LevelGenerator
