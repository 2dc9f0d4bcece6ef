#pragma once
#include <string_view>
#include <vector>

#include "game/LevelGenerator/DataAssets/LevelInterval.h"

namespace Engine {
class Object;
}

namespace Editor {

class ContentProject;

// An editable list of level intervals (start and end, both inclusive); an interval whose end lies below its start
// covers no level and is flagged in red.
class IntervalList {
 public:
  // `owner` is the asset or component the list belongs to (its edits become undo steps); `name` labels the list and
  // its probes. With `levelCount` given, an interval reaching past that many levels is flagged too.
  static void Draw(ContentProject& project, Engine::Object& owner, std::string_view name,
                   std::vector<Ostwick::LevelGenerator::LevelInterval>& intervals, const char* emptyMeaning,
                   int levelCount = -1);
};

}  // namespace Editor
