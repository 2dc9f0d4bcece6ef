/*
 * Edits a pattern's list of weighted modules as a table that is laid out afresh in each call of
 * Draw. A first pass sums the usable weights, and the row pass divides by that sum for the
 * percentages. Edits to the list go through project.Change, and _pickRow carries the row whose
 * module button was clicked from one frame to the next, until the picker returns a choice.
 */
#include "apps/level-editor/PatternView.h"

#include <imgui.h>

#include <string>

#include "apps/level-editor/AssetPicker.h"
#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/EntryColour.h"
#include "apps/level-editor/WidgetProbe.h"
#include "game/LevelGenerator/DataAssets/LevelModule.h"
#include "game/LevelGenerator/DataAssets/LevelPattern.h"

namespace Editor {

using Ostwick::LevelGenerator::LevelModule;
using Ostwick::LevelGenerator::LevelPattern;
using Ostwick::LevelGenerator::WeightedLevelModule;

namespace {
constexpr const char* PickPopup = "pick module";
const ImVec4 Red(1.0f, 0.45f, 0.4f, 1.0f);
}  // namespace

bool PatternView::Handles(const Engine::DataAsset& asset) const {
  return dynamic_cast<const LevelPattern*>(&asset) != nullptr;
}

// The asset must have passed Handles first, as the static_cast checks nothing at run time.
void PatternView::Draw(ContentProject& project, Engine::DataAsset& asset, EditorState&) {
  auto& pattern = static_cast<LevelPattern&>(asset);
  auto& choices = pattern.levelModules();
  EntryColour::Draw(project, pattern);
  ImGui::TextDisabled("Draws one of the modules active at the level, by weight; that module gives its next segment.");
  ImGui::Spacing();
  long long total = 0;
  for (const WeightedLevelModule& choice : choices) {
    // The same rows that show a warning below are left out of the sum. Weights 1, 3 and -2 give a
    // total of 4, so the first two rows read 25.0 % and 75.0 %.
    if (choice.module && choice.weight > 0) {
      total += choice.weight;
    }
  }
  const ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_RowBg;
  if (ImGui::BeginTable("modules", 4, flags)) {
    ImGui::TableSetupColumn("Weight", ImGuiTableColumnFlags_WidthFixed, 110.0f);
    ImGui::TableSetupColumn("Module", ImGuiTableColumnFlags_WidthFixed, 240.0f);
    ImGui::TableSetupColumn("Chance", ImGuiTableColumnFlags_WidthFixed, 190.0f);
    ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 30.0f);
    ImGui::TableHeadersRow();
    for (std::size_t i = 0; i < choices.size(); ++i) {
      const int row = static_cast<int>(i);
      const std::string n = std::to_string(i);
      WeightedLevelModule& choice = choices[i];
      ImGui::PushID(row);
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      // InputInt works on a copy, so the pattern itself is written only inside the Change
      // callback.
      int weight = choice.weight;
      ImGui::SetNextItemWidth(100.0f);
      if (ImGui::InputInt("##weight", &weight)) {
        project.Change(asset, "Weight", [&] { choice.weight = weight; });
      }
      Probe("Weight " + n);
      ImGui::TableSetColumnIndex(1);
      const LevelModule* module = choice.module.Get();
      if (module == nullptr) {
        ImGui::PushStyleColor(ImGuiCol_Text, Red);
      }
      if (ImGui::Button(module != nullptr ? module->name().c_str() : "(missing module)", ImVec2(230.0f, 0.0f))) {
        _pickRow = row;
        ImGui::OpenPopup(PickPopup);
      }
      if (module == nullptr) {
        ImGui::PopStyleColor();
      }
      Probe("Module " + n);
      // The popup was opened under this row's PushID, so the picker has to run under the same ID
      // to find it.
      if (_pickRow == row) {
        std::vector<Engine::DataAsset*> modules;
        for (auto* m : project.AssetsOf<LevelModule>()) {
          modules.push_back(m);
        }
        if (auto chosen = AssetPicker::Asset(PickPopup, project, modules)) {
          auto* picked = dynamic_cast<LevelModule*>(*chosen);
          project.Change(asset, "Set module", [&] { choice.module = picked; });
          _pickRow = -1;
        }
      }
      ImGui::TableSetColumnIndex(2);
      if (module == nullptr) {
        ImGui::TextColored(Red, "missing: never drawn");
        Probe("Module " + n + " missing");
      } else if (choice.weight < 0) {
        ImGui::TextColored(Red, "negative: counts as 0");
        Probe("Weight " + n + " negative");
      } else if (total > 0) {
        // 100.0 makes this a floating-point division; a weight of 0 beside positive ones shows 0.0
        // %.
        ImGui::Text("%.1f %% where all are active", 100.0 * choice.weight / static_cast<double>(total));
      } else {
        ImGui::TextDisabled("never (no weight)");
      }
      ImGui::TableSetColumnIndex(3);
      const bool removed = ImGui::SmallButton("x");
      Probe("Module " + n + " remove");
      ImGui::PopID();
      // Erasing waits until PopID has balanced the ID stack. It leaves the reference choice
      // invalid and shifts the later rows, so the loop stops here and they are drawn again in the
      // next frame.
      if (removed) {
        project.Change(asset, "Remove module", [&] { choices.erase(choices.begin() + static_cast<long>(i)); });
        break;
      }
    }
    ImGui::EndTable();
  }
  if (ImGui::Button("+ Module")) {
    project.Change(asset, "Add module", [&] { choices.push_back(WeightedLevelModule{}); });
  }
  Probe("Add module");
}

}  // namespace Editor
