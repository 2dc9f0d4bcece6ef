#pragma once
#include <vector>

#include "game/LevelGenerator/DataAssets/LevelGeneratorEntry.h"
#include "game/LevelGenerator/DataAssets/LevelInterval.h"
#include "game/LevelGenerator/DataAssets/RandomizableSegment.h"

namespace Ostwick::LevelGenerator {

// An ordered list of segments, handed out in turn after ClearIndex and then drawn at random (from the randomisable
// ones, or from all when none is). A module with one segment always gives that one. Written:
//   {"type": "LevelModule", "guiColor": [0.4, 0.8, 0.4],
//    "segments": [{"isRandomizable": false, "segmentTemplate": "templates/Segments/Wall.json"}, ...],
//    "activeIntervals": [{"start": 2, "end": 11}]}
// The cursor is run-time state and never stored; a module used in several cells and patterns has one cursor for all.
class LevelModule final : public LevelGeneratorEntry {
 public:
  Engine::Ref<Engine::ObjectTemplate> GetSegment(int levelIndex, IRandomSource& random) override;
  void ClearIndex() override;
  Engine::ColorRGBA GetTypeColor() const override { return {0, 1, 0, 1}; }
  // True at every index when no interval is listed.
  bool IsActiveAtIndex(int levelIndex) const;

  // The authored lists, for the editor.
  std::vector<RandomizableSegment>& segments() { return _segments; }
  const std::vector<RandomizableSegment>& segments() const { return _segments; }
  std::vector<LevelInterval>& activeIntervals() { return _activeIntervals; }
  const std::vector<LevelInterval>& activeIntervals() const { return _activeIntervals; }
  // The position of the next entry handed out in turn (the editor shows it).
  int index() const { return _index; }

  static void Describe(Engine::Fields<LevelModule>& f);

 private:
  Engine::Ref<Engine::ObjectTemplate> GetRandomSegmentOrNull(IRandomSource& random) const;
  static Engine::Ref<Engine::ObjectTemplate> GetRandomOrNullFromCollection(
      const std::vector<const RandomizableSegment*>& collection, IRandomSource& random);

  std::vector<RandomizableSegment> _segments;
  std::vector<LevelInterval> _activeIntervals;
  int _index = 0;
  // Nothing records a handed-out entry here, so the draw stays uniform over its candidates; the exclusion below is
  // kept for whoever does record one.
  const RandomizableSegment* _lastReturnedSegment = nullptr;
};

}  // namespace Ostwick::LevelGenerator
