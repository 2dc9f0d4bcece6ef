#pragma once
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/LevelGenerator/DataAssets/LevelContainer.h"
#include "game/LevelGenerator/DataAssets/LevelInterval.h"
#include "game/LevelGenerator/DataAssets/LevelTemplate.h"

namespace Engine {
class AssetDatabase;
class Runtime;
}  // namespace Engine

namespace Ostwick::LevelGenerator {

class IRandomSource;

// Turns the level template into the levels of the container (GenerateList, an authoring command: the tool and the
// editor run it, the game never does) and answers the game's question "which segments make level N" (GetLevel),
// with a random stored level once N runs past the stored ones.
class LevelGenerator : public Engine::Behaviour {
 public:
  using Segments = std::vector<Engine::Ref<Engine::ObjectTemplate>>;

  Engine::Ref<LevelTemplate> levelTemplate;
  Engine::Ref<LevelContainer> levelContainer;
  // Where a level past the stored ones is drawn from: every index of these intervals equally likely (an index in
  // two intervals twice). Intervals of length 0 or less are skipped.
  std::vector<LevelInterval> randomLevelIntervals;
  // GenerateList replaces (true: the kept levels first, then the generated ones) or appends (false).
  bool shouldRecreate = true;
  std::vector<LevelInterval> levelsToKeep{LevelInterval(0, 10)};

  // The first active generator of the runtime's scene, or null.
  static LevelGenerator* Instance(const Engine::Runtime& runtime);

  // The level's segment templates in slot order. Past the stored levels, a random stored level from
  // randomLevelIntervals; none (with the error logged) when no level can be drawn, the index is negative or the
  // container is missing. The overload without a source draws from the runtime's random source.
  std::optional<Segments> GetLevel(int levelIndex, IRandomSource& random) const;
  std::optional<Segments> GetLevel(int levelIndex) const;

  // Generates the template's levels `repeatTime` times and installs them in the container (in memory; saving the
  // asset is the caller's business). Everything is checked before anything changes: a missing template or
  // container, a repeat time outside 1 .. 10, or (when replacing) a kept interval that is swapped or reaches outside
  // the stored levels is logged, naming the field, and false is returned with the container untouched.
  bool GenerateList(IRandomSource& random);
  // GenerateList, then the container written back to its file through `assets` (atomically). When the write fails
  // the container gets its old levels back, so memory and file still agree; the reason is logged and false returned.
  bool GenerateAndSave(IRandomSource& random, const Engine::AssetDatabase& assets);

  int repeatTime() const { return _repeatTime; }
  void SetRepeatTime(int repeatTime) { _repeatTime = repeatTime; }

  // Matrix helpers, public for the editor and the tests: the number of slots a level uses (1 + its last present
  // slot, 0 when empty), and the widest level of a matrix.
  static int GetLevelRealWidth(const SegmentMatrix& levelsMatrix, int levelIndex);
  static int GetMatrixRealWidth(const SegmentMatrix& levelMatrix);
  // The index of a random level of randomLevelIntervals, or -1 when they cover none.
  int GetRandomLevelIndex(IRandomSource& random) const;

  static constexpr int MinRepeatTime = 1;
  static constexpr int MaxRepeatTime = 10;

  static void Describe(Engine::Fields<LevelGenerator>& f);

 protected:
  // Logs how many segments GetLevel(100) gives and their names: a quick look at the random-level set-up.
  void OnStart() override;

 private:
  bool CheckBeforeGenerating() const;
  int GetLevelsToKeepCount() const;
  static void RestoreLevelsToKeep(const SegmentMatrix& sourceMatrix, SegmentMatrix& destinationMatrix,
                                  const std::vector<LevelInterval>& levelsToKeep);
  static void CopyAllLevels(const SegmentMatrix& sourceMatrix, SegmentMatrix& destinationMatrix);

  int _repeatTime = 1;
};

}  // namespace Ostwick::LevelGenerator
