/*
 * Shows a level container as a table with slots down and levels across, and edits only the
 * colours, which live in a separate ContainerEditorData asset. Each draw first tries to attach
 * that asset to LevelContainer's static pointer; without it the grid still appears, untinted and
 * with no colour pop-up. A cell click stores its slot and level, and while the pop-up is open the
 * matching cell draws the picker. The new colour goes through ContentProject::Change on the colour
 * asset, so the container itself is not edited.
 */
#include "apps/level-editor/ContainerView.h"

#include <imgui.h>

#include <string>

#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/EditorState.h"
#include "apps/level-editor/GridCell.h"
#include "apps/level-editor/WidgetProbe.h"
#include "game/LevelGenerator/DataAssets/ContainerEditorData.h"
#include "game/LevelGenerator/DataAssets/LevelContainer.h"

namespace Editor {

using Ostwick::LevelGenerator::ContainerEditorData;
using Ostwick::LevelGenerator::LevelContainer;
using Ostwick::LevelGenerator::SegmentEditorData;

namespace {

constexpr float CellWidth = 110.0f;
constexpr const char* ColourPopup = "segment colour";

void ColourToggle() {
  const Engine::ColorRGBA c = LevelContainer::GetButtonColor();
  // The button is the toggle's colour darkened to 55%: a channel of 0.8 is drawn as 0.44.
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1.0f));
  if (ImGui::Button(std::string(LevelContainer::GetButtonMessage()).c_str())) {
    LevelContainer::ToggleColors();
  }
  ImGui::PopStyleColor();
  Probe("Container colors");
}

void SegmentColour(ContentProject& project, ContainerEditorData& data, const Engine::Ref<Engine::ObjectTemplate>& t) {
  if (!ImGui::BeginPopup(ColourPopup)) {
    return;
  }
  ImGui::Text("%s", t->name().c_str());
  // A template without an entry starts from opaque white; the entry is added only once the picker
  // changes something.
  const Engine::ColorRGBA current = data.HasDataFor(t) ? data.GetDataFor(t).guiColor : Engine::ColorRGBA{1, 1, 1, 1};
  float rgba[4] = {current.r, current.g, current.b, current.a};
  if (ImGui::ColorPicker4("##colour", rgba, ImGuiColorEditFlags_NoSidePreview | ImGuiColorEditFlags_AlphaBar)) {
    // The picker reports a change on each frame of a drag; Change gathers these into one undo step
    // until the gesture ends.
    project.Change(data, "Segment colour", [&] {
      data.AddDataFor(t, SegmentEditorData{{rgba[0], rgba[1], rgba[2], rgba[3]}});
      data.SetAsDirty();
    });
  }
  Probe("Segment colour picker");
  ImGui::EndPopup();
}

}  // namespace

bool ContainerView::Handles(const Engine::DataAsset& asset) const {
  return dynamic_cast<const LevelContainer*>(&asset) != nullptr;
}

void ContainerView::AttachColours(ContentProject& project) {
  // A failed search is repeated only after the revision moves: a miss at revision 7 is not tried
  // again until it reads 8.
  if (LevelContainer::editorData || _missingAt == project.revision()) {
    return;
  }
  try {
    LevelContainer::AttachLevelDataDict(project.database());
  } catch (const Engine::Error&) {
    _missingAt = project.revision();
  }
}

void ContainerView::Draw(ContentProject& project, Engine::DataAsset& asset, EditorState& state) {
  // Relies on Handles having accepted the asset, as this cast is unchecked.
  auto& container = static_cast<LevelContainer&>(asset);
  const auto& grid = container.levelObjects;
  AttachColours(project);
  ContainerEditorData* colours = LevelContainer::editorData.Get();

  ColourToggle();
  ImGui::SameLine();
  ImGui::TextDisabled("%d slots x %d levels, written by the generator", grid.rows(), grid.columns());
  if (colours == nullptr) {
    ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.3f, 1.0f),
                       "No ContainerEditorData in the folder (Assets > Create > Test): cells are not tinted.");
  } else {
    ImGui::TextDisabled("Colours from %s; click a cell to set its template's colour", colours->name().c_str());
  }
  const ImGuiTableFlags flags =
      ImGuiTableFlags_Borders | ImGuiTableFlags_ScrollX | ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingFixedFit;
  // EndTable may be called only after BeginTable returned true, hence the early return. The extra
  // column holds the slot names, so level n sits in column n + 1.
  if (grid.empty() || !ImGui::BeginTable("container grid", grid.columns() + 1, flags, ImVec2(0, 0))) {
    return;
  }
  ImGui::TableSetupScrollFreeze(1, 1);
  ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 64.0f);
  for (int level = 0; level < grid.columns(); ++level) {
    ImGui::TableSetupColumn(("Level " + std::to_string(level)).c_str(), ImGuiTableColumnFlags_WidthFixed, CellWidth);
  }
  ImGui::TableNextRow(ImGuiTableRowFlags_Headers);
  ImGui::TableSetColumnIndex(0);
  ImGui::TextDisabled("slot");
  for (int level = 0; level < grid.columns(); ++level) {
    ImGui::TableSetColumnIndex(level + 1);
    ImGui::PushID(level);
    if (ImGui::Selectable(("Level " + std::to_string(level)).c_str(), state.selectedLevel == level)) {
      state.selectedLevel = level;
    }
    Probe("Container level " + std::to_string(level));
    ImGui::PopID();
  }
  for (int slot = 0; slot < grid.rows(); ++slot) {
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    ImGui::Text("Slot %d", slot);
    ImGui::PushID(slot);
    for (int level = 0; level < grid.columns(); ++level) {
      ImGui::TableSetColumnIndex(level + 1);
      ImGui::PushID(level);
      const Engine::Ref<Engine::ObjectTemplate>& segment = grid(slot, level);
      GridCell::Look look;
      // Declared outside the `if` below because `look` keeps only its address, which must stay
      // valid until the cell is drawn.
      Engine::ColorRGBA fill;
      const std::string* path = segment ? project.database().PathOf(*segment) : nullptr;
      look.tooltip = path != nullptr ? path->c_str() : "empty";
      look.empty = !segment;
      if (segment && colours != nullptr && LevelContainer::showColor && colours->HasDataFor(segment)) {
        fill = colours->GetDataFor(segment).guiColor;
        look.fill = &fill;
      }
      const std::string label = (segment ? segment->name() : std::string("-")) + "##cell";
      if (GridCell::Draw(label.c_str(), "Container cell " + std::to_string(slot) + "," + std::to_string(level),
                         ImVec2(CellWidth - 8.0f, 0.0f), look) &&
          segment && colours != nullptr) {
        _pickSlot = slot;
        _pickLevel = level;
        ImGui::OpenPopup(ColourPopup);
      }
      // A pop-up's ID depends on the ID stack, so BeginPopup has to run under the same slot and
      // level IDs as OpenPopup. Testing the remembered cell ensures that, even when one template
      // fills several cells.
      if (slot == _pickSlot && level == _pickLevel && colours != nullptr && segment) {
        SegmentColour(project, *colours, segment);
      }
      ImGui::PopID();
    }
    ImGui::PopID();
  }
  ImGui::EndTable();
}

}  // namespace Editor
