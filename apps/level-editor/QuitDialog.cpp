/*
 * Holds the closing question as a modal popup. Request either confirms at once or sets a flag;
 * Draw, called in each frame, opens the popup from that flag and handles the buttons, and the
 * caller polls quitConfirmed.
 */
#include "apps/level-editor/QuitDialog.h"

#include <imgui.h>

#include <string>

#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/WidgetProbe.h"

namespace Editor {
namespace {
const char* const Title = "Unsaved changes";
}

void QuitDialog::Request(const ContentProject& project) {
  if (!project.anyDirty()) {
    _confirmed = true;
    return;
  }
  _open = true;
  _saveFailed = false;
}

void QuitDialog::Draw(ContentProject& project) {
  // OpenPopup must run in the same ID scope as BeginPopupModal, so Request leaves it to Draw. The
  // flag is cleared so that the popup opens once per request.
  if (_open) {
    ImGui::OpenPopup(Title);
    _open = false;
  }
  const ImVec2 center(ImGui::GetIO().DisplaySize.x * 0.5f, ImGui::GetIO().DisplaySize.y * 0.5f);
  ImGui::SetNextWindowPos(center, ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  if (!ImGui::BeginPopupModal(Title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    return;
  }
  ImGui::Text("%zu asset(s) have changes that are not saved:", project.dirtyCount());
  for (const ContentProject::AssetFile& file : project.files()) {
    if (project.IsDirtyAt(file.path)) {
      ImGui::BulletText("%s", file.path.c_str());
    }
  }
  if (_saveFailed) {
    ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "Saving failed (see the log); nothing was lost.");
  }
  ImGui::Spacing();
  if (ImGui::Button("Save and Quit")) {
    std::string error;
    if (project.SaveAll(&error)) {
      _confirmed = true;
      ImGui::CloseCurrentPopup();
    } else {
      // The popup stays open, so the user can try again, quit without saving or cancel.
      _saveFailed = true;
    }
  }
  Probe("Save and Quit");
  ImGui::SameLine();
  if (ImGui::Button("Quit without Saving")) {
    _confirmed = true;
    ImGui::CloseCurrentPopup();
  }
  Probe("Quit without Saving");
  ImGui::SameLine();
  if (ImGui::Button("Cancel") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
    ImGui::CloseCurrentPopup();
  }
  Probe("Cancel");
  ImGui::EndPopup();
}

}  // namespace Editor
