/*
 * Writes a set of linked JSON assets below one content folder for the level editor's tests. The
 * files name each other by path from that folder: the generator points to the template and the
 * container, the template to modules and a pattern, the pattern to modules, and the modules to
 * segment templates. A path renamed in one string must be renamed in the others that use it.
 */
#pragma once
#include <string>

#include "engine/assets/TempFolder.h"

namespace EditorTests {

// A small level set in a content folder: three modules, a pattern, a 3 x 3 template, a container, its colours and
// the generator's template, built from segment templates the shipped content has.
inline void WriteLevelData(const TestSupport::TempFolder& folder, const std::string& content) {
  // Puts the content folder in front, so the paths passed below read the same as the references
  // inside the JSON.
  const auto write = [&](const std::string& path, const char* text) { folder.Write(content + "/" + path, text); };
  write("levels/Modules/Start.json",
        R"({"type": "LevelModule", "guiColor": [0.55, 0.8, 0.55],
            "segments": [{"isRandomizable": false, "segmentTemplate": "templates/Lane/Ground.json"}]})");
  write("levels/Modules/Walls.json",
        R"({"type": "LevelModule", "guiColor": [0.9, 0.5, 0.35],
            "segments": [{"isRandomizable": false, "segmentTemplate": "templates/Lane/Wall.json"},
                         {"isRandomizable": true, "segmentTemplate": "templates/Lane/Ground.json"}],
            "activeIntervals": [{"start": 1, "end": 5}]})");
  write("levels/Modules/Fans.json",
        R"({"type": "LevelModule", "guiColor": [0.95, 0.85, 0.3],
            "segments": [{"isRandomizable": true, "segmentTemplate": "templates/Fan.json"},
                         {"isRandomizable": true, "segmentTemplate": "templates/Lane/Wall.json"}]})");
  // Fans carries three times the weight of Walls, so the two entries can be told apart.
  write("levels/Patterns/Mixed.json",
        R"({"type": "LevelPattern", "guiColor": [0.5, 0.6, 1.0],
            "levelModules": [{"weight": 1, "module": "levels/Modules/Walls.json"},
                             {"weight": 3, "module": "levels/Modules/Fans.json"}]})");
  // Each inner list is one slot and each position in it one level. The null leaves the third slot
  // of the first level empty.
  write("levels/Template.json",
        R"({"type": "LevelTemplate", "templates": [
            ["levels/Modules/Start.json", "levels/Modules/Start.json", "levels/Modules/Start.json"],
            ["levels/Modules/Walls.json", "levels/Patterns/Mixed.json", "levels/Patterns/Mixed.json"],
            [null, "levels/Modules/Fans.json", "levels/Patterns/Mixed.json"]]})");
  write("levels/Container.json", R"({"type": "LevelContainer", "levelObjects": [["templates/Lane/Ground.json"]]})");
  // Keys and values are parallel lists: the second key, the wall, takes the second colour. Keep
  // both the same length and order.
  write("levels/Colours.json",
        R"({"type": "ContainerEditorData", "segmentEditorDict": {
            "keys": ["templates/Lane/Ground.json", "templates/Lane/Wall.json", "templates/Fan.json"],
            "values": [{"guiColor": [0.6, 0.6, 0.6]}, {"guiColor": [0.9, 0.45, 0.3]}, {"guiColor": [0.95, 0.85, 0.3]}]}})");
  // The empty levelsToKeep is written out because the default asks to keep more levels than the
  // one this container stores.
  write("templates/Setup/LevelGenerator.json",
        R"({"name": "Level Generator", "components": [{"type": "LevelGenerator",
            "levelTemplate": "levels/Template.json", "levelContainer": "levels/Container.json",
            "randomLevelIntervals": [{"start": 0, "end": 2}], "levelsToKeep": [], "repeatTime": 2}]})");
}

}  // namespace EditorTests
