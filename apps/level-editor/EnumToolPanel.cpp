/*
 * Collects a source folder, a file and an item name in text fields and runs an EnumModifier on
 * them when the button is pressed. The modifier lives only for that click, while the outcome is
 * kept in _result and shown on later frames.
 */
#include "apps/level-editor/EnumToolPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "apps/level-editor/WidgetProbe.h"
#include "engine/core/ObjectTemplate.h"
#include "game/Core/Utilities/EnumModifier.h"

#ifndef OST_GAME_SOURCE_DIR
// A build may define the folder; this fallback is relative to the working folder.
#define OST_GAME_SOURCE_DIR "game"
#endif

namespace Editor {

EnumToolPanel::EnumToolPanel() : _root(OST_GAME_SOURCE_DIR) {}

void EnumToolPanel::Draw() {
  // A negative width leaves that many pixels free on the right, here for the label.
  ImGui::SetNextItemWidth(-110.0f);
  ImGui::InputText("Source folder", &_root);
  Probe("Enum source folder");
  ImGui::SetNextItemWidth(-110.0f);
  ImGui::InputText("File", &_file);
  Probe("Enum file");
  ImGui::SetNextItemWidth(-110.0f);
  ImGui::InputText("New item", &_item);
  Probe("Enum item");
  if (ImGui::Button("Add To Enum")) {
    // The component is the command's own; a holder object gives it a place to live, as in the tool.
    Engine::ObjectTemplate holder("Enum Modifier");
    auto& modifier = holder.root().AddComponent<Ostwick::Core::Utilities::EnumModifier>();
    modifier.filePathInScriptsFolder = _file;
    modifier.newItemName = _item;
    _result = modifier.AddToEnum(_root) ? _item + " has been added to the enum!"
                                        : "Refused, the file is unchanged (see the log)";
  }
  Probe("Add To Enum");
  if (!_result.empty()) {
    ImGui::TextWrapped("%s", _result.c_str());
  }
}

}  // namespace Editor
