/*
 * Expands a grid of entries into a wider grid of concrete segments, one per output level. The
 * entries keep cursors that outlast a call, so the order of visits shapes the result.
 */
#include "game/LevelGenerator/DataAssets/LevelTemplate.h"

#include <fmt/format.h>

#include <limits>

#include "engine/assets/Fields.h"
#include "engine/core/Error.h"

namespace Ostwick::LevelGenerator {

void LevelTemplate::Describe(Engine::Fields<LevelTemplate>& f) {
  f.Add("templates", &LevelTemplate::templates);
}

SegmentMatrix LevelTemplate::GetSegmentMatrix(int repeatTime, IRandomSource& random) const {
  const int slots = templates.rows();
  const int levels = templates.columns();
  // Multiplied in 64 bits, so an oversized product can be compared with the int limit rather than
  // overflow.
  const std::int64_t outputLevels = static_cast<std::int64_t>(levels) * std::max(repeatTime, 0);
  if (outputLevels > std::numeric_limits<int>::max()) {
    throw Engine::Error(fmt::format("The template '{}' repeated {} times is too wide", name(), repeatTime));
  }
  SegmentMatrix result(slots, static_cast<int>(outputLevels));
  // Clearing is a full pass of its own because one entry may fill several cells; clearing during
  // the draw would rewind a cursor already advanced.
  for (int slot = 0; slot < slots; ++slot) {
    for (int level = 0; level < levels; ++level) {
      if (const Engine::Ref<LevelGeneratorEntry>& entry = templates(slot, level)) {
        entry->ClearIndex();
      }
    }
  }
  for (int rep = 0; rep < repeatTime; ++rep) {
    for (int slot = 0; slot < slots; ++slot) {
      for (int level = 0; level < levels; ++level) {
        if (const Engine::Ref<LevelGeneratorEntry>& entry = templates(slot, level)) {
          const int output = level + rep * levels;
          result(slot, output) = entry->GetSegment(output, random);
        }
      }
    }
  }
  return result;
}

}  // namespace Ostwick::LevelGenerator
