/*
 * Reads one level out of the slot-by-level grid, and finds the colour data the editor tints that
 * grid with. The colour data is static, so one successful search serves every container.
 */
#include "game/LevelGenerator/DataAssets/LevelContainer.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Fields.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/Error.h"

namespace Ostwick::LevelGenerator {

void LevelContainer::Describe(Engine::Fields<LevelContainer>& f) {
  f.Add("levelObjects", &LevelContainer::levelObjects);
}

std::vector<Engine::Ref<Engine::ObjectTemplate>> LevelContainer::GetLevelSegments(int levelIndex) const {
  if (levelIndex < 0 || levelIndex >= levelCount()) {
    throw Engine::Error(
        fmt::format("Level {} is outside the {} levels of the container '{}'", levelIndex, levelCount(), name()));
  }
  // With slots A, null, B the result is {A, B}, so a position in it is not a slot number.
  std::vector<Engine::Ref<Engine::ObjectTemplate>> segments;
  for (int slot = 0; slot < slotCount(); ++slot) {
    if (const auto& segment = levelObjects(slot, levelIndex)) {
      segments.push_back(segment);
    }
  }
  return segments;
}

void LevelContainer::AttachLevelDataDict(Engine::AssetDatabase& assets) {
  if (editorData) {
    return;
  }
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets.contentRoot())) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      files.push_back(entry.path().lexically_relative(assets.contentRoot()).generic_string());
    }
  }
  // Directory iteration has no specified order; sorting makes the same file win on every machine
  // when several qualify.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    try {
      const Engine::Json json = Engine::ReadJsonFile(assets.FileOf(file), file);
      // The type is checked on the raw JSON first, so other assets are not loaded just to be
      // rejected.
      if (json.is_object() && json.value("type", std::string()) == "ContainerEditorData") {
        // A LoadError from here is caught below as well: editorData stays unset and the search
        // goes on to the next file.
        editorData = &assets.Load<ContainerEditorData>(file);
        return;
      }
    } catch (const Engine::LoadError&) {
      // Not every file of the folder is meant to be read on its own here; the editor reports bad ones when opened.
    }
  }
  throw Engine::Error("No ContainerEditorData asset in the content folder");
}

}  // namespace Ostwick::LevelGenerator
