/*
 * Expands an inclusive interval into its list of level indices and binds its two ends for asset
 * files.
 */
#include "game/LevelGenerator/DataAssets/LevelInterval.h"

#include <fmt/format.h>

#include "engine/assets/Fields.h"
#include "engine/core/Error.h"

namespace Ostwick::LevelGenerator {

std::vector<int> LevelInterval::GetLevelIndexes() const {
  // (5, 4) has length 0 and gives an empty list; (5, 3) has length -1 and raises.
  if (Length() < 0) {
    throw Engine::Error(fmt::format("The level interval ({}, {}) has a negative length", start, end));
  }
  std::vector<int> indexes;
  indexes.reserve(static_cast<std::size_t>(Length()));
  // The counter is 64-bit so that the loop can step past an end equal to the largest int and stop.
  for (std::int64_t i = start; i <= end; ++i) {
    indexes.push_back(static_cast<int>(i));
  }
  return indexes;
}

void LevelInterval::Describe(Engine::Fields<LevelInterval>& f) {
  f.Add("start", &LevelInterval::start).Add("end", &LevelInterval::end);
}

}  // namespace Ostwick::LevelGenerator
