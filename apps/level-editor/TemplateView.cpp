/*
 * Draws a template's matrix as a scrolling table with slots down and levels across, and changes it
 * through MatrixEdits or by writing one cell, both inside project.Change. The header row sets
 * state.selectedLevel, which other panels can read. A click on a cell stores its position in
 * _pickSlot and _pickLevel, and that one cell then runs the picker in each frame until an entry is
 * chosen.
 */
#include "apps/level-editor/TemplateView.h"

#include <imgui.h>

#include <string>
#include <vector>

#include "apps/level-editor/AssetPicker.h"
#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/EditorState.h"
#include "apps/level-editor/GridCell.h"
#include "apps/level-editor/MatrixEdits.h"
#include "apps/level-editor/WidgetProbe.h"
#include "game/LevelGenerator/DataAssets/LevelModule.h"
#include "game/LevelGenerator/DataAssets/LevelPattern.h"
#include "game/LevelGenerator/DataAssets/LevelTemplate.h"

namespace Editor {

using Ostwick::LevelGenerator::LevelGeneratorEntry;
using Ostwick::LevelGenerator::LevelTemplate;

namespace {

constexpr float CellWidth = 110.0f;
constexpr const char* PickPopup = "pick entry";

void ColourToggle() {
  const Engine::ColorRGBA c = LevelTemplate::GetButtonColor();
  // The colour is dimmed to 55 % for the button. It was read before the click is handled, so a
  // toggle shows in the next frame.
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1.0f));
  if (ImGui::Button(std::string(LevelTemplate::GetButtonMessage()).c_str())) {
    LevelTemplate::ToggleColors();
  }
  ImGui::PopStyleColor();
  Probe("Template colors");
}

// Modules first, then patterns, each by path.
std::vector<Engine::DataAsset*> Entries(const ContentProject& project) {
  std::vector<Engine::DataAsset*> entries;
  for (auto* module : project.AssetsOf<Ostwick::LevelGenerator::LevelModule>()) {
    entries.push_back(module);
  }
  for (auto* pattern : project.AssetsOf<Ostwick::LevelGenerator::LevelPattern>()) {
    entries.push_back(pattern);
  }
  return entries;
}

}  // namespace

bool TemplateView::Handles(const Engine::DataAsset& asset) const {
  return dynamic_cast<const LevelTemplate*>(&asset) != nullptr;
}

// As in the other views, Handles must have accepted the asset before this unchecked cast.
void TemplateView::Draw(ContentProject& project, Engine::DataAsset& asset, EditorState& state) {
  auto& levelTemplate = static_cast<LevelTemplate&>(asset);
  auto& grid = levelTemplate.templates;
  // Inserting at the count appends: with 5 slots, numbered 0 to 4, "+ Slot" inserts at 5.
  const int slots = grid.rows();
  const int levels = grid.columns();

  ColourToggle();
  ImGui::SameLine();
  if (ImGui::Button("+ Slot")) {
    project.Change(asset, "Add slot", [&] { MatrixEdits::InsertRow(grid, slots); });
  }
  Probe("Add slot");
  ImGui::SameLine();
  if (ImGui::Button("+ Level")) {
    project.Change(asset, "Add level", [&] { MatrixEdits::InsertColumn(grid, levels); });
  }
  Probe("Add level");
  ImGui::SameLine();
  ImGui::TextDisabled("%d slots x %d levels; right-click a header to insert or remove", slots, levels);
  if (LevelTemplate::showColor) {
    ImGui::TextDisabled("Cells: the entry's colour; left stripe: module (green) or pattern (blue)");
  }

  const ImGuiTableFlags flags =
      ImGuiTableFlags_Borders | ImGuiTableFlags_ScrollX | ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingFixedFit;
  // The extra column holds the slot headers. EndTable may be called only after BeginTable returned
  // true, hence the return, while the buttons above remain usable for an empty grid.
  if (grid.empty() || !ImGui::BeginTable("template grid", levels + 1, flags, ImVec2(0, 0))) {
    return;
  }
  // Keeps the slot column and the level header row in view while the grid scrolls.
  ImGui::TableSetupScrollFreeze(1, 1);
  ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 64.0f);
  for (int level = 0; level < levels; ++level) {
    ImGui::TableSetupColumn(("Level " + std::to_string(level)).c_str(), ImGuiTableColumnFlags_WidthFixed, CellWidth);
  }
  // The header row is built by hand, so that each header can be a selectable with its own context
  // menu.
  ImGui::TableNextRow(ImGuiTableRowFlags_Headers);
  ImGui::TableSetColumnIndex(0);
  ImGui::TextDisabled("slot");
  for (int level = 0; level < levels; ++level) {
    ImGui::TableSetColumnIndex(level + 1);
    // Every column uses the popup name "level menu"; the pushed ID keeps them apart.
    ImGui::PushID(level);
    const std::string header = "Level " + std::to_string(level);
    if (ImGui::Selectable(header.c_str(), state.selectedLevel == level)) {
      state.selectedLevel = level;
    }
    Probe("Template level " + std::to_string(level));
    if (ImGui::BeginPopupContextItem("level menu")) {
      if (ImGui::MenuItem("Insert level before")) {
        project.Change(asset, "Insert level", [&] { MatrixEdits::InsertColumn(grid, level); });
      }
      // Disabled for the last level, so this menu cannot leave the grid without columns.
      if (ImGui::MenuItem("Remove level", nullptr, false, levels > 1)) {
        project.Change(asset, "Remove level", [&] { MatrixEdits::RemoveColumn(grid, level); });
      }
      Probe("Remove level");
      ImGui::EndPopup();
    }
    ImGui::PopID();
  }
  // The row count is read again on each pass because the slot menu can change it inside the loop.
  for (int slot = 0; slot < grid.rows(); ++slot) {
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    ImGui::PushID(slot);
    ImGui::Selectable(("Slot " + std::to_string(slot)).c_str());
    Probe("Template slot " + std::to_string(slot));
    if (ImGui::BeginPopupContextItem("slot menu")) {
      if (ImGui::MenuItem("Insert slot before")) {
        project.Change(asset, "Insert slot", [&] { MatrixEdits::InsertRow(grid, slot); });
      }
      if (ImGui::MenuItem("Remove slot", nullptr, false, grid.rows() > 1)) {
        project.Change(asset, "Remove slot", [&] { MatrixEdits::RemoveRow(grid, slot); });
      }
      Probe("Remove slot");
      ImGui::EndPopup();
    }
    // The slot test covers a removal made by the menu just above. With 3 slots, removing slot 2
    // leaves 2 rows, so the cells of that row are skipped instead of being read past the end.
    for (int level = 0; level < grid.columns() && slot < grid.rows(); ++level) {
      ImGui::TableSetColumnIndex(level + 1);
      ImGui::PushID(level);
      const LevelGeneratorEntry* entry = grid(slot, level).Get();
      GridCell::Look look;
      // look keeps pointers to fill and mark, so both are declared outside the branch and live
      // until GridCell::Draw has used them. The same holds for the tooltip string.
      Engine::ColorRGBA fill;
      Engine::ColorRGBA mark;
      std::string tooltip = "empty: no segment in this slot of this level";
      if (entry != nullptr) {
        fill = entry->GUIColor();
        mark = entry->GetTypeColor();
        const ContentProject::AssetFile* file = project.FileOf(*entry);
        tooltip = file != nullptr ? file->path : entry->name();
        if (LevelTemplate::showColor) {
          look.fill = &fill;
          look.mark = &mark;
        }
      }
      look.tooltip = tooltip.c_str();
      look.empty = entry == nullptr;
      // ImGui displays just the part before "##". Cells with the same entry have equal labels, and
      // the pushed slot and level IDs tell them apart.
      const std::string label = (entry != nullptr ? entry->name() : std::string("-")) + "##cell";
      if (GridCell::Draw(label.c_str(), "Template cell " + std::to_string(slot) + "," + std::to_string(level),
                         ImVec2(CellWidth - 8.0f, 0.0f), look)) {
        _pickSlot = slot;
        _pickLevel = level;
        ImGui::OpenPopup(PickPopup);
      }
      // The picker has to run under the same pushed IDs as the OpenPopup call. Testing the
      // position also means that the entry list is built for one cell at most, not for the whole
      // grid.
      if (slot == _pickSlot && level == _pickLevel) {
        if (auto chosen = AssetPicker::Asset(PickPopup, project, Entries(project))) {
          // The picker deals in plain assets, so the choice is cast back to the entry type that
          // the grid stores. A null stored here is drawn as an empty cell.
          auto* picked = dynamic_cast<LevelGeneratorEntry*>(*chosen);
          project.Change(asset, "Set template cell", [&] { grid(slot, level) = picked; });
          _pickSlot = _pickLevel = -1;
        }
      }
      ImGui::PopID();
    }
    ImGui::PopID();
  }
  ImGui::EndTable();
}

}  // namespace Editor
