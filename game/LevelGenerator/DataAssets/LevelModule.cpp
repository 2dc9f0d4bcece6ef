/*
 * Hands out a module's segments through a cursor: in list order first, then by random draw once
 * the cursor has passed the end. ClearIndex starts the ordered pass again, so it has to run before
 * each generation.
 */
#include "game/LevelGenerator/DataAssets/LevelModule.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "game/LevelGenerator/DataAssets/IRandomSource.h"

namespace Ostwick::LevelGenerator {

void LevelModule::Describe(Engine::Fields<LevelModule>& f) {
  f.Inherit<LevelGeneratorEntry>()
      .Add("segments", &LevelModule::_segments)
      .Add("activeIntervals", &LevelModule::_activeIntervals);
}

Engine::Ref<Engine::ObjectTemplate> LevelModule::GetSegment(int /*levelIndex*/, IRandomSource& random) {
  // A lone segment returns before the cursor is touched, so index() does not move and no random
  // number is used.
  if (_segments.size() == 1) {
    return _segments.front().segmentTemplate;
  }
  // With three segments, calls one to three return entries 0, 1 and 2; the cursor then stays at 3
  // and later calls draw.
  if (_index < 0 || static_cast<std::size_t>(_index) >= _segments.size()) {
    return GetRandomSegmentOrNull(random);
  }
  return _segments[static_cast<std::size_t>(_index++)].segmentTemplate;
}

void LevelModule::ClearIndex() {
  _lastReturnedSegment = nullptr;
  _index = 0;
}

bool LevelModule::IsActiveAtIndex(int levelIndex) const {
  return _activeIntervals.empty() || std::any_of(_activeIntervals.begin(), _activeIntervals.end(),
                                                 [&](const LevelInterval& i) { return i.IsInRange(levelIndex); });
}

Engine::Ref<Engine::ObjectTemplate> LevelModule::GetRandomSegmentOrNull(IRandomSource& random) const {
  std::vector<const RandomizableSegment*> candidates;
  for (const RandomizableSegment& s : _segments) {
    if (s.isRandomizable) {
      candidates.push_back(&s);
    }
  }
  if (candidates.empty()) {
    for (const RandomizableSegment& s : _segments) {
      candidates.push_back(&s);
    }
  }
  // Returning here keeps a sole candidate from being removed by the exclusion below, and spends no
  // draw.
  if (candidates.size() == 1) {
    return candidates.front()->segmentTemplate;
  }
  std::erase(candidates, _lastReturnedSegment);
  return GetRandomOrNullFromCollection(candidates, random);
}

Engine::Ref<Engine::ObjectTemplate> LevelModule::GetRandomOrNullFromCollection(
    const std::vector<const RandomizableSegment*>& collection, IRandomSource& random) {
  const std::int64_t r = random.DrawBelow(static_cast<std::int64_t>(collection.size()));
  // Covers an empty list, where a draw of 0 is already out of range, and any source that returns a
  // number outside its bounds.
  if (r < 0 || static_cast<std::size_t>(r) >= collection.size()) {
    return nullptr;
  }
  return collection[static_cast<std::size_t>(r)]->segmentTemplate;
}

}  // namespace Ostwick::LevelGenerator
