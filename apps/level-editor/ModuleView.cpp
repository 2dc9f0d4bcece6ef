/*
 * Draws the inspector page of a level module: a table of its segments, with template picker,
 * randomisable flag, reordering and removal, then the list of its active intervals. Edits go
 * through the project's Change with the module as owner. The row being picked for and the picker's
 * filter are members, because the popup stays open over many frames.
 */
#include "apps/level-editor/ModuleView.h"

#include <imgui.h>

#include <string>
#include <utility>

#include "apps/level-editor/AssetPicker.h"
#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/EntryColour.h"
#include "apps/level-editor/IntervalList.h"
#include "apps/level-editor/WidgetProbe.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "game/LevelGenerator/DataAssets/LevelModule.h"

namespace Editor {

using Ostwick::LevelGenerator::LevelModule;
using Ostwick::LevelGenerator::RandomizableSegment;

namespace {
constexpr const char* PickPopup = "pick segment";
}

bool ModuleView::Handles(const Engine::DataAsset& asset) const {
  return dynamic_cast<const LevelModule*>(&asset) != nullptr;
}

void ModuleView::Draw(ContentProject& project, Engine::DataAsset& asset, EditorState&) {
  // Unchecked cast: the caller must have asked Handles first.
  auto& module = static_cast<LevelModule&>(asset);
  auto& segments = module.segments();
  EntryColour::Draw(project, module);
  ImGui::TextDisabled("Hands out its segments in this order, then draws the randomisable ones (all, when none is).");
  // A negative index is shown as 0, the first segment.
  ImGui::TextDisabled("Next in turn after the last generation: %d", std::max(module.index(), 0));
  ImGui::Spacing();

  const ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_RowBg;
  if (ImGui::BeginTable("segments", 4, flags)) {
    ImGui::TableSetupColumn("#", ImGuiTableColumnFlags_WidthFixed, 28.0f);
    ImGui::TableSetupColumn("Segment template", ImGuiTableColumnFlags_WidthFixed, 300.0f);
    ImGui::TableSetupColumn("Randomisable", ImGuiTableColumnFlags_WidthFixed, 100.0f);
    ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 90.0f);
    ImGui::TableHeadersRow();
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const int row = static_cast<int>(i);
      const std::string n = std::to_string(i);
      // Separates the widgets of different rows, whose labels repeat, and also scopes the popup's
      // ID.
      ImGui::PushID(row);
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      ImGui::Text("%d", row);
      ImGui::TableSetColumnIndex(1);
      const Engine::ObjectTemplate* segment = segments[i].segmentTemplate.Get();
      // Can be null for a set template too; the button then reads "(no template)" as well, but
      // only a segment without a template turns red.
      const std::string* path = segment != nullptr ? project.database().PathOf(*segment) : nullptr;
      const bool missing = segment == nullptr;
      if (missing) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.45f, 0.4f, 1.0f));
      }
      if (ImGui::Button((path != nullptr ? *path : std::string("(no template)")).c_str(), ImVec2(290.0f, 0.0f))) {
        // Records which row asked, so that only this row draws the picker and receives the choice.
        _pickRow = row;
        _filter.clear();
        ImGui::OpenPopup(PickPopup);
      }
      if (missing) {
        ImGui::PopStyleColor();
      }
      Probe("Segment " + n);
      // Has to stay inside the row's PushID: ImGui derives the popup's ID from the ID stack, so
      // opening and drawing it must happen in the same scope.
      if (_pickRow == row) {
        // No value means that nothing has been chosen yet; an empty path is a choice too and
        // clears the segment's template.
        if (auto chosen = AssetPicker::Template(PickPopup, project, _filter)) {
          try {
            Engine::Ref<Engine::ObjectTemplate> picked;
            if (!chosen->empty()) {
              // Loaded before Change is called, so if loading throws, the error is logged and the
              // segment keeps its old template without an undo step.
              picked = &project.database().LoadTemplate(*chosen);
            }
            project.Change(asset, "Set segment", [&] { segments[i].segmentTemplate = picked; });
          } catch (const std::exception& e) {
            Engine::Log::Error("{}", e.what());
          }
          // Reached after a failed load as well, so picking ends either way.
          _pickRow = -1;
        }
      }
      ImGui::TableSetColumnIndex(2);
      bool randomizable = segments[i].isRandomizable;
      if (ImGui::Checkbox("##random", &randomizable)) {
        project.Change(asset, "Randomisable", [&] { segments[i].isRandomizable = randomizable; });
      }
      Probe("Segment " + n + " randomisable");
      ImGui::TableSetColumnIndex(3);
      // The button comes first in the condition so that it is drawn in the first row too, where a
      // click does nothing; the down button does the same in the last row.
      if (ImGui::SmallButton("^") && i > 0) {
        project.Change(asset, "Move segment", [&] { std::swap(segments[i], segments[i - 1]); });
      }
      ImGui::SameLine();
      if (ImGui::SmallButton("v") && i + 1 < segments.size()) {
        project.Change(asset, "Move segment", [&] { std::swap(segments[i], segments[i + 1]); });
      }
      ImGui::SameLine();
      // Only remembered here, so that the probe and PopID still run before the row is erased.
      const bool removed = ImGui::SmallButton("x");
      Probe("Segment " + n + " remove");
      ImGui::PopID();
      if (removed) {
        project.Change(asset, "Remove segment", [&] { segments.erase(segments.begin() + static_cast<long>(i)); });
        // The indices have shifted, so drawing the rows stops for this frame; EndTable still
        // follows.
        break;
      }
    }
    ImGui::EndTable();
  }
  if (ImGui::Button("+ Segment")) {
    project.Change(asset, "Add segment", [&] { segments.push_back(RandomizableSegment{}); });
  }
  Probe("Add segment");
  if (segments.empty()) {
    ImGui::SameLine();
    ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.3f, 1.0f), "A module without segments gives none.");
  }
  ImGui::Spacing();
  ImGui::Separator();
  // No level count is passed, so intervals are checked for swapped sides but not against a number
  // of stored levels.
  IntervalList::Draw(project, asset, "Active intervals", module.activeIntervals(), "active at every level");
}

}  // namespace Editor
