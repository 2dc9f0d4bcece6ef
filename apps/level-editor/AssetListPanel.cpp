/*
 * Sorts the project's files into loaded assets by type and files without an asset, then draws both
 * groups as selectable rows. The groups are rebuilt from the project's list on every call, so
 * nothing is cached here. The selection is handed back as a path, not a pointer, so it keeps its
 * meaning when a rescan moves the entries.
 */
#include "apps/level-editor/AssetListPanel.h"

#include <imgui.h>

#include <map>
#include <vector>

#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/WidgetProbe.h"

namespace Editor {
namespace {
const ImVec4 ErrorColor(1.0f, 0.45f, 0.4f, 1.0f);
}

void AssetListPanel::Draw(ContentProject& project, std::string& selectedPath) {
  if (ImGui::SmallButton("Rescan folder")) {
    project.Scan();
  }
  Probe("Rescan folder");
  if (ImGui::IsItemHovered()) {
    ImGui::SetTooltip("Lists new files and tries the files that failed to load again");
  }
  std::map<std::string, std::vector<const ContentProject::AssetFile*>> byType;
  std::vector<const ContentProject::AssetFile*> broken;
  // The rescan has to come before this loop: the groups keep pointers into the project's file
  // list, which Scan may reallocate and sort.
  for (const ContentProject::AssetFile& file : project.files()) {
    if (file.removed || file.component != nullptr) {
      continue;  // a tracked component is shown where it belongs (the generator's panel)
    }
    if (file.asset == nullptr) {
      broken.push_back(&file);
    } else {
      byType[file.type].push_back(&file);
    }
  }
  for (const auto& [type, files] : byType) {
    ImGui::SetNextItemOpen(true, ImGuiCond_Once);
    if (!ImGui::TreeNode(type.c_str())) {
      // TreeNode pushes onto the ID stack only when it returns true, so a folded group must skip
      // TreePop.
      continue;
    }
    for (const ContentProject::AssetFile* file : files) {
      const bool dirty = project.IsDirty(*file->asset);
      // ImGui hides what follows "##" but counts it in the ID, so two assets with one name stay
      // separate rows: "* Cave##levels/Cave.json" is shown as "* Cave".
      const std::string label = (dirty ? "* " : "  ") + file->asset->name() + "##" + file->path;
      if (ImGui::Selectable(label.c_str(), selectedPath == file->path)) {
        selectedPath = file->path;
      }
      Probe("Asset " + file->path);
      if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s%s", file->path.c_str(), dirty ? " (unsaved changes)" : "");
      }
    }
    ImGui::TreePop();
  }
  if (broken.empty()) {
    return;
  }
  ImGui::Separator();
  ImGui::PushStyleColor(ImGuiCol_Text, ErrorColor);
  ImGui::Text("Files that failed to load (%zu)", broken.size());
  ImGui::PopStyleColor();
  for (const ContentProject::AssetFile* file : broken) {
    ImGui::PushStyleColor(ImGuiCol_Text, ErrorColor);
    if (ImGui::Selectable(("! " + file->path + "##broken").c_str(), selectedPath == file->path)) {
      selectedPath = file->path;
    }
    ImGui::PopStyleColor();
    Probe("Error " + file->path);
    if (ImGui::IsItemHovered()) {
      ImGui::SetTooltip("%s", file->error.c_str());
    }
  }
}

}  // namespace Editor
