#pragma once
#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/LevelGenerator/DataAssets/ColorToggle.h"
#include "game/LevelGenerator/DataAssets/ContainerEditorData.h"
#include "game/LevelGenerator/DataAssets/LevelTemplate.h"

namespace Engine {
class AssetDatabase;
}

namespace Ostwick::LevelGenerator {

// The generated levels: segment templates by [slot, level], written by the generator and read by the game. Each
// row of the file is one slot across the levels, null for an empty cell:
//   {"type": "LevelContainer", "levelObjects": [["templates/Segments/Start.json", "templates/Segments/Start.json"],
//                                               ["templates/Segments/Wall.json", null]]}
class LevelContainer final : public Engine::DataAsset {
 public:
  // A new container has 5 slots by 3 levels, all empty.
  SegmentMatrix levelObjects{5, 3};

  int levelCount() const { return levelObjects.columns(); }
  int slotCount() const { return levelObjects.rows(); }
  // The present segments of a level in slot order (empty cells close up). Raises Engine::Error outside
  // 0 .. levelCount() - 1.
  std::vector<Engine::Ref<Engine::ObjectTemplate>> GetLevelSegments(int levelIndex) const;

  // Editor only: whether cells are tinted with their templates' colours, and where those colours come from.
  static inline bool showColor = true;
  static inline Engine::Ref<ContainerEditorData> editorData;
  static void ToggleColors() { ColorToggle::Toggle(showColor); }
  static Engine::ColorRGBA GetButtonColor() { return ColorToggle::ButtonColor(showColor); }
  static std::string_view GetButtonMessage() { return ColorToggle::ButtonMessage(showColor); }
  // Fills editorData once, when it is unset, with the first ContainerEditorData file of the content folder (by
  // path). Raises Engine::Error when there is none, leaving editorData unset.
  static void AttachLevelDataDict(Engine::AssetDatabase& assets);

  static void Describe(Engine::Fields<LevelContainer>& f);
};

}  // namespace Ostwick::LevelGenerator
