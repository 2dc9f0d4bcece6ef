/*
 * Draws the inspector for the path held in the editor state, choosing the page anew on each call.
 * After the path is looked up in the project, the first match wins: a hint when nothing usable is
 * selected, the error table for an entry without an asset, a registered view that handles the
 * asset, or read-only JSON. Views are asked in the order they were added, so a broad one added
 * early would hide a narrower one behind it.
 */
#include "apps/level-editor/AssetEditorPanel.h"

#include <imgui.h>

#include <string>

#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/EditorState.h"
#include "apps/level-editor/WidgetProbe.h"
#include "engine/assets/JsonFile.h"

namespace Editor {
namespace {

void DrawLoadError(ContentProject& project, const ContentProject::AssetFile& file) {
  ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "This file failed to load; the editor leaves it untouched.");
  ImGui::Spacing();
  if (ImGui::BeginTable("load error", 2, ImGuiTableFlags_BordersInnerV)) {
    ImGui::TableSetupColumn("what", ImGuiTableColumnFlags_WidthFixed, 90.0f);
    // Values go through "%s" because a path or message may hold a percent sign, which ImGui would
    // otherwise read as a format.
    const auto row = [](const char* what, const std::string& value) {
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      ImGui::TextDisabled("%s", what);
      ImGui::TableSetColumnIndex(1);
      ImGui::TextWrapped("%s", value.c_str());
    };
    row("File", file.path);
    row("Field", file.errorField.empty() ? std::string("(the file as a whole)") : file.errorField);
    row("Problem", file.errorMessage);
    ImGui::EndTable();
  }
  Probe("Load error " + file.path);
  ImGui::Spacing();
  if (ImGui::Button("Try again")) {
    // Scan can replace, move or reallocate the listed entries, so `file` must not be read after
    // this call.
    project.Scan();
  }
  Probe("Try again");
  ImGui::SameLine();
  ImGui::TextDisabled("after fixing the file on disk");
}

void DrawAsJson(ContentProject& project, const Engine::DataAsset& asset) {
  ImGui::TextDisabled("No editor page for this type; as it is saved:");
  std::string text = Engine::FormatJson(project.Snapshot(asset));
  ImGui::InputTextMultiline("##json", text.data(), text.size() + 1, ImVec2(-1.0f, -1.0f), ImGuiInputTextFlags_ReadOnly);
}

}  // namespace

void AssetEditorPanel::Draw(ContentProject& project, EditorState& state) {
  const ContentProject::AssetFile* file = project.FileAt(state.selectedPath);
  if (file == nullptr || file->removed) {
    ImGui::TextDisabled("Select an asset on the left, or create one with Assets > Create.");
    return;
  }
  if (file->asset == nullptr) {
    DrawLoadError(project, *file);
    return;
  }
  ImGui::Text("%s", file->asset->name().c_str());
  ImGui::SameLine();
  ImGui::TextDisabled("%s  (%s)%s", file->path.c_str(), file->type.c_str(),
                      project.IsDirty(*file->asset) ? "  unsaved" : "");
  ImGui::Separator();
  for (const auto& view : _views) {
    if (view->Handles(*file->asset)) {
      // The path in the ID keeps ImGui's widget state apart when a view uses the same labels for
      // one asset after another.
      ImGui::PushID(file->path.c_str());
      view->Draw(project, *file->asset, state);
      ImGui::PopID();
      return;
    }
  }
  DrawAsJson(project, *file->asset);
}

}  // namespace Editor
