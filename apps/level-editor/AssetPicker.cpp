/*
 * Draws two pop-up lists and reports a pick as an optional: no value means nothing was picked in
 * this frame, while a null pointer or an empty string as the value means "(none)" was. Callers
 * must test the optional itself before its content, or clearing a reference looks like no choice.
 */
#include "apps/level-editor/AssetPicker.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/WidgetProbe.h"

namespace Editor {

std::optional<Engine::DataAsset*> AssetPicker::Asset(const char* popupId, const ContentProject& project,
                                                     const std::vector<Engine::DataAsset*>& candidates) {
  std::optional<Engine::DataAsset*> chosen;
  if (!ImGui::BeginPopup(popupId)) {
    return chosen;
  }
  if (ImGui::Selectable("(none)")) {
    chosen = nullptr;
  }
  Probe("Pick none");
  for (Engine::DataAsset* asset : candidates) {
    const ContentProject::AssetFile* file = project.FileOf(*asset);
    // An asset the project does not list falls back to its name, so the row still has an ID and a
    // tooltip.
    const std::string path = file != nullptr ? file->path : asset->name();
    if (ImGui::Selectable((asset->name() + "##" + path).c_str())) {
      chosen = asset;
    }
    Probe("Pick " + path);
    if (ImGui::IsItemHovered()) {
      ImGui::SetTooltip("%s", path.c_str());
    }
  }
  ImGui::EndPopup();
  return chosen;
}

std::optional<std::string> AssetPicker::Template(const char* popupId, const ContentProject& project,
                                                 std::string& filter) {
  std::optional<std::string> chosen;
  if (!ImGui::BeginPopup(popupId)) {
    return chosen;
  }
  // Focus is taken only in the frame the pop-up appears; asking for it every frame would keep
  // pulling the keyboard back to the filter.
  if (ImGui::IsWindowAppearing()) {
    ImGui::SetKeyboardFocusHere();
  }
  ImGui::SetNextItemWidth(260.0f);
  ImGui::InputTextWithHint("##filter", "filter", &filter);
  Probe("Template filter");
  if (ImGui::Selectable("(none)")) {
    chosen = std::string();
  }
  Probe("Pick none");
  for (const std::string& path : project.templates()) {
    // A case-sensitive match anywhere in the path: "cave" finds "segments/cave_01.json" but not
    // "segments/Cave.json".
    if (!filter.empty() && path.find(filter) == std::string::npos) {
      continue;
    }
    if (ImGui::Selectable(path.c_str())) {
      chosen = path;
    }
    Probe("Pick " + path);
  }
  ImGui::EndPopup();
  return chosen;
}

}  // namespace Editor
