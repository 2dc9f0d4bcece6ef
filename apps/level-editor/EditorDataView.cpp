/*
 * Edits a container's colour dictionary, held as two parallel lists in which keys[i] and values[i]
 * form one row. Widgets work on local copies, and each edit reaches the asset through
 * ContentProject::Change with a label. Handles has to accept an asset before Draw is given it,
 * since Draw casts without checking. A template picked in the popup is loaded and added unless it
 * already has an entry.
 */
#include "apps/level-editor/EditorDataView.h"

#include <imgui.h>

#include "apps/level-editor/AssetPicker.h"
#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/WidgetProbe.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "game/LevelGenerator/DataAssets/ContainerEditorData.h"

namespace Editor {

using Ostwick::LevelGenerator::ContainerEditorData;
using Ostwick::LevelGenerator::SegmentEditorData;

namespace {
constexpr const char* PickPopup = "pick segment";
}

bool EditorDataView::Handles(const Engine::DataAsset& asset) const {
  return dynamic_cast<const ContainerEditorData*>(&asset) != nullptr;
}

void EditorDataView::Draw(ContentProject& project, Engine::DataAsset& asset, EditorState&) {
  auto& data = static_cast<ContainerEditorData&>(asset);
  auto& dictionary = data.segmentEditorDict;
  ImGui::TextDisabled("The colour of each segment template's cells in the container grid.");
  const ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_RowBg;
  if (ImGui::BeginTable("segment colours", 3, flags)) {
    ImGui::TableSetupColumn("Segment template", ImGuiTableColumnFlags_WidthFixed, 320.0f);
    ImGui::TableSetupColumn("Colour", ImGuiTableColumnFlags_WidthFixed, 70.0f);
    ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 30.0f);
    ImGui::TableHeadersRow();
    for (std::size_t i = 0; i < dictionary.keys.size(); ++i) {
      // Each row uses the same widget labels, "##colour" and "x", so the row index keeps their
      // ImGui IDs apart.
      ImGui::PushID(static_cast<int>(i));
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      const Engine::ObjectTemplate* segment = dictionary.keys[i].Get();
      // An unset key, or a template the database knows no path for, is shown as "(none)".
      const std::string* path = segment != nullptr ? project.database().PathOf(*segment) : nullptr;
      ImGui::TextUnformatted(path != nullptr ? path->c_str() : "(none)");
      ImGui::TableSetColumnIndex(1);
      const Engine::ColorRGBA c = dictionary.values[i].guiColor;
      float rgba[4] = {c.r, c.g, c.b, c.a};
      if (ImGui::ColorEdit4("##colour", rgba, ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_AlphaBar)) {
        project.Change(asset, "Segment colour", [&] {
          dictionary.values[i].guiColor = {rgba[0], rgba[1], rgba[2], rgba[3]};
        });
      }
      Probe("Segment colour " + std::to_string(i));
      ImGui::TableSetColumnIndex(2);
      const bool removed = ImGui::SmallButton("x");
      ImGui::PopID();
      // The ID is popped before this test, so leaving the loop early keeps ImGui's ID stack
      // balanced.
      if (removed) {
        project.Change(asset, "Remove segment colour", [&] {
          // Both lists lose the same index, or the later colours would shift to other segments:
          // removing row 1 of 3 moves key 2 and value 2 to row 1 together.
          dictionary.keys.erase(dictionary.keys.begin() + static_cast<long>(i));
          dictionary.values.erase(dictionary.values.begin() + static_cast<long>(i));
        });
        // Sizes and indices have just changed, so the remaining rows wait for the next frame;
        // EndTable still runs.
        break;
      }
    }
    ImGui::EndTable();
  }
  if (ImGui::Button("+ Segment")) {
    _filter.clear();
    // ImGui resolves popup names against the ID stack, so the popup is opened outside the table,
    // at the same level as the picker call below.
    ImGui::OpenPopup(PickPopup);
  }
  Probe("Add segment colour");
  if (auto chosen = AssetPicker::Template(PickPopup, project, _filter); chosen && !chosen->empty()) {
    try {
      Engine::Ref<Engine::ObjectTemplate> segment = &project.database().LoadTemplate(*chosen);
      // Skipping a known segment keeps one row per template and records no change.
      if (!data.HasDataFor(segment)) {
        project.Change(asset, "Add segment colour", [&] { data.AddDataFor(segment, SegmentEditorData{}); });
      }
    } catch (const std::exception& e) {
      Engine::Log::Error("{}", e.what());
    }
  }
}

}  // namespace Editor
