/*
 * Works on one shared container in two ways. Generation checks the settings, expands the template,
 * joins the old levels and the new ones in a fresh matrix and swaps that into the container.
 * Lookup reads a single stored level, drawing a random index first when the requested one lies
 * past the end. In the matrices a row is a slot and a column is a level.
 */
#include "game/LevelGenerator/LevelGenerator.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/LevelGenerator/DataAssets/IRandomSource.h"

namespace Ostwick::LevelGenerator {

// Nothing limits repeatTime when it is read or set; its range is tested only when levels are
// generated.
void LevelGenerator::Describe(Engine::Fields<LevelGenerator>& f) {
  f.Add("levelTemplate", &LevelGenerator::levelTemplate)
      .Add("levelContainer", &LevelGenerator::levelContainer)
      .Add("randomLevelIntervals", &LevelGenerator::randomLevelIntervals)
      .Add("shouldRecreate", &LevelGenerator::shouldRecreate)
      .Add("levelsToKeep", &LevelGenerator::levelsToKeep)
      .Add("repeatTime", &LevelGenerator::_repeatTime);
}

LevelGenerator* LevelGenerator::Instance(const Engine::Runtime& runtime) {
  return runtime.FindFirstActive<LevelGenerator>();
}

std::optional<LevelGenerator::Segments> LevelGenerator::GetLevel(int levelIndex) const {
  EngineRandomSource random(Engine::Random::Of(*this));
  return GetLevel(levelIndex, random);
}

std::optional<LevelGenerator::Segments> LevelGenerator::GetLevel(int levelIndex, IRandomSource& random) const {
  if (!levelContainer) {
    Engine::Log::Error("{}: the LevelGenerator's levelContainer is not set", sceneObject().name());
    return std::nullopt;
  }
  if (levelIndex < 0) {
    Engine::Log::Error("{}: there is no level {}; level indices start at 0", sceneObject().name(), levelIndex);
    return std::nullopt;
  }
  const int stored = levelContainer->levelCount();
  // With 20 stored levels, index 19 is read directly and index 20 is swapped for a draw. With none
  // stored, even index 0 goes to the draw, and whatever comes back fails the range test below.
  if (levelIndex >= stored) {
    levelIndex = GetRandomLevelIndex(random);
    // An interval reaching past the stored levels can draw an index the container does not have.
    if (levelIndex < 0 || levelIndex >= stored) {
      Engine::Log::Error("{}: Random level could not be selected!", sceneObject().name());
      return std::nullopt;
    }
  }
  return levelContainer->GetLevelSegments(levelIndex);
}

// Treats the intervals as laid end to end and walks them, subtracting lengths until r falls inside
// one. With lengths 3 from start 5 and 4 from start 20, the total is 7; r = 4 passes the first
// interval, leaves 1 and gives level 21. If no interval has a positive length, the loop skips them
// all and the result is -1.
int LevelGenerator::GetRandomLevelIndex(IRandomSource& random) const {
  std::int64_t total = 0;
  for (const LevelInterval& interval : randomLevelIntervals) {
    // A negative length counts as 0 so that it cannot shrink the share of the other intervals.
    // This has to match the skip in the loop below, or r would no longer line up with the total.
    total += std::max<std::int64_t>(interval.Length(), 0);
  }
  std::int64_t r = random.DrawBelow(total);
  for (const LevelInterval& interval : randomLevelIntervals) {
    if (interval.Length() <= 0) {
      continue;
    }
    if (r < interval.Length()) {
      return static_cast<int>(interval.start + r);
    }
    r -= interval.Length();
  }
  return -1;
}

bool LevelGenerator::CheckBeforeGenerating() const {
  const std::string& who = sceneObject().name();
  if (!levelTemplate) {
    Engine::Log::Error("{}: cannot generate, the LevelGenerator's levelTemplate is not set", who);
    return false;
  }
  if (!levelContainer) {
    Engine::Log::Error("{}: cannot generate, the LevelGenerator's levelContainer is not set", who);
    return false;
  }
  if (_repeatTime < MinRepeatTime || _repeatTime > MaxRepeatTime) {
    Engine::Log::Error("{}: cannot generate, repeatTime is {} but must lie in {} .. {}", who, _repeatTime,
                       MinRepeatTime, MaxRepeatTime);
    return false;
  }
  // Appending does not use levelsToKeep, so its intervals matter only when replacing.
  if (!shouldRecreate) {
    return true;
  }
  const int stored = levelContainer->levelCount();
  for (std::size_t i = 0; i < levelsToKeep.size(); ++i) {
    const LevelInterval& keep = levelsToKeep[i];
    if (keep.AreSidesSwapped()) {
      Engine::Log::Error("{}: cannot generate, levelsToKeep[{}] ({}, {}) ends before it starts", who, i, keep.start,
                         keep.end);
      return false;
    }
    // RestoreLevelsToKeep indexes the source with these values unchecked, so the bounds are
    // settled here. The end counts as inclusive: the default interval (0, 10) needs at least 11
    // stored levels.
    if (keep.start < 0 || keep.end >= stored) {
      Engine::Log::Error("{}: cannot generate, levelsToKeep[{}] ({}, {}) reaches outside the {} stored levels 0 .. {}",
                         who, i, keep.start, keep.end, stored, stored - 1);
      return false;
    }
  }
  return true;
}

bool LevelGenerator::GenerateList(IRandomSource& random) {
  if (!CheckBeforeGenerating()) {
    return false;
  }
  const SegmentMatrix generated = levelTemplate->GetSegmentMatrix(_repeatTime, random);
  // A reference to the container's own matrix, so it must not be relied on after the move at the
  // end.
  const SegmentMatrix& source = levelContainer->levelObjects;
  const int gs = generated.rows();
  const int gl = generated.columns();
  // A source taller than the template loses its unused bottom rows, but no stored segment. With 8
  // source rows, slot 5 the last one used and a template of 5 slots, the result has 6 rows.
  const int rows = source.rows() > gs ? std::max(GetMatrixRealWidth(source), gs) : gs;

  // Built aside and installed whole, so that nothing half-made ever reaches the container.
  SegmentMatrix result;
  int first = 0;
  if (shouldRecreate) {
    // Must equal the number of columns RestoreLevelsToKeep fills, since the generated levels start
    // right after them.
    first = GetLevelsToKeepCount();
    result = SegmentMatrix(rows, first + gl);
    RestoreLevelsToKeep(source, result, levelsToKeep);
  } else {
    first = source.columns();
    result = SegmentMatrix(rows, first + gl);
    CopyAllLevels(source, result);
  }
  for (int slot = 0; slot < gs; ++slot) {
    for (int level = 0; level < gl; ++level) {
      result(slot, first + level) = generated(slot, level);
    }
  }
  levelContainer->levelObjects = std::move(result);
  return true;
}

bool LevelGenerator::GenerateAndSave(IRandomSource& random, const Engine::AssetDatabase& assets) {
  if (!CheckBeforeGenerating()) {
    return false;
  }
  // A full copy, because GenerateList replaces the matrix in place and the old levels are needed
  // if the save fails.
  SegmentMatrix previous = levelContainer->levelObjects;
  if (!GenerateList(random)) {
    return false;
  }
  try {
    assets.Save(*levelContainer);
  } catch (const Engine::Error& e) {
    levelContainer->levelObjects = std::move(previous);
    Engine::Log::Error("{}: the generated levels could not be saved: {}", sceneObject().name(), e.what());
    return false;
  }
  return true;
}

int LevelGenerator::GetLevelsToKeepCount() const {
  std::int64_t count = 0;
  for (const LevelInterval& keep : levelsToKeep) {
    // An index found in two intervals counts twice, matching the two columns it gets when
    // restored.
    count += keep.Length();
  }
  return static_cast<int>(count);
}

void LevelGenerator::RestoreLevelsToKeep(const SegmentMatrix& sourceMatrix, SegmentMatrix& destinationMatrix,
                                         const std::vector<LevelInterval>& levelsToKeep) {
  // Runs on across all intervals, so kept levels are packed from column 0 in list order and may
  // change their index.
  int column = 0;
  for (const LevelInterval& keep : levelsToKeep) {
    for (const int level : keep.GetLevelIndexes()) {
      for (int slot = 0; slot < sourceMatrix.rows(); ++slot) {
        // More than a shortcut: the destination can have fewer rows than the source, and skipping
        // empty cells keeps the writes within it.
        if (const auto& segment = sourceMatrix(slot, level)) {
          destinationMatrix(slot, column) = segment;
        }
      }
      ++column;
    }
  }
}

void LevelGenerator::CopyAllLevels(const SegmentMatrix& sourceMatrix, SegmentMatrix& destinationMatrix) {
  for (int slot = 0; slot < sourceMatrix.rows(); ++slot) {
    for (int level = 0; level < sourceMatrix.columns(); ++level) {
      // As in RestoreLevelsToKeep, empty cells may lie below the destination's last row and must
      // be skipped.
      if (const auto& segment = sourceMatrix(slot, level)) {
        destinationMatrix(slot, level) = segment;
      }
    }
  }
}

int LevelGenerator::GetLevelRealWidth(const SegmentMatrix& levelsMatrix, int levelIndex) {
  // Scans from the bottom so that gaps still count: segments in slots 0 and 3 alone give 4.
  for (int slot = levelsMatrix.rows() - 1; slot >= 0; --slot) {
    if (levelsMatrix(slot, levelIndex)) {
      return slot + 1;
    }
  }
  return 0;
}

int LevelGenerator::GetMatrixRealWidth(const SegmentMatrix& levelMatrix) {
  int widest = 0;
  for (int level = 0; level < levelMatrix.columns(); ++level) {
    widest = std::max(widest, GetLevelRealWidth(levelMatrix, level));
  }
  return widest;
}

void LevelGenerator::OnStart() {
  // Index 100 is read directly if more than 100 levels are stored, otherwise it is drawn at
  // random.
  const std::optional<Segments> level = GetLevel(100);
  if (!level) {
    return;
  }
  Engine::Log::Info("{}", level->size());
  for (const auto& segment : *level) {
    Engine::Log::Info("{}", segment ? segment->name() : std::string("none"));
  }
}

}  // namespace Ostwick::LevelGenerator
