/*
 * Draws an editable swatch for the entry's own colour beside a display-only swatch of its type's
 * colour. The picker works on a local copy of the four channels, and only an actual edit goes
 * through ContentProject::Change, so drawing alone records nothing.
 */
#include "apps/level-editor/EntryColour.h"

#include <imgui.h>

#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/GridCell.h"
#include "apps/level-editor/WidgetProbe.h"
#include "game/LevelGenerator/DataAssets/LevelGeneratorEntry.h"

namespace Editor {

void EntryColour::Draw(ContentProject& project, Ostwick::LevelGenerator::LevelGeneratorEntry& entry) {
  const Engine::ColorRGBA current = entry.GUIColor();
  float rgba[4] = {current.r, current.g, current.b, current.a};
  if (ImGui::ColorEdit4("Cell colour", rgba, ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_AlphaBar)) {
    project.Change(entry, "Cell colour", [&] { entry.SetGUIColor({rgba[0], rgba[1], rgba[2], rgba[3]}); });
  }
  Probe("Cell colour");
  ImGui::SameLine();
  // The text here serves only as the button's ID, which is why the visible caption is drawn
  // separately.
  ImGui::ColorButton("type colour", GridCell::ToImGui(entry.GetTypeColor()), ImGuiColorEditFlags_NoTooltip);
  ImGui::SameLine();
  ImGui::TextDisabled("type colour");
}

}  // namespace Editor
