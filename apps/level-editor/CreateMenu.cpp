/*
 * Walks the flat list of menu entries once and folds it into ImGui submenus on the way, comparing
 * each entry's path prefix with the submenu opened last. This relies on entries of one submenu
 * standing next to each other in the list. A clicked item is created through the project at once;
 * a creation that throws is logged and does not set the returned path.
 */
#include "apps/level-editor/CreateMenu.h"

#include <imgui.h>

#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/WidgetProbe.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/LevelGenerator/DataAssets/AssetMenu.h"

namespace Editor {
std::string CreateMenu::Draw(ContentProject& project, std::string_view folder) {
  std::string created;
  std::string_view openSubmenu;
  bool submenuShown = false;
  for (const Ostwick::LevelGenerator::AssetMenuEntry& entry : Ostwick::LevelGenerator::LevelAssetMenu()) {
    if (Engine::TypeRegistry::Shared().Find(entry.type) == nullptr) {
      continue;
    }
    // The last slash splits the path: "A/B/C" gives the submenu "A/B" and the item "C", and a
    // plain "C" has no submenu.
    const auto slash = entry.menuPath.rfind('/');
    const std::string_view submenu =
        slash == std::string_view::npos ? std::string_view() : entry.menuPath.substr(0, slash);
    const std::string item(slash == std::string_view::npos ? entry.menuPath : entry.menuPath.substr(slash + 1));
    if (submenu != openSubmenu) {
      // ImGui allows EndMenu only after a BeginMenu that returned true, so the flag decides here,
      // not the submenu's name.
      if (submenuShown) {
        ImGui::EndMenu();
      }
      openSubmenu = submenu;
      submenuShown = !submenu.empty() && ImGui::BeginMenu(std::string(submenu).c_str());
      if (!submenu.empty()) {
        Probe("Create/" + std::string(submenu));
      }
    }
    if (!submenu.empty() && !submenuShown) {
      continue;
    }
    if (ImGui::MenuItem(item.c_str())) {
      try {
        Engine::DataAsset& asset = project.Create(entry.type, folder, entry.defaultName);
        created = project.FileOf(asset)->path;
      } catch (const std::exception& e) {
        Engine::Log::Error("Creating a {} failed: {}", entry.type, e.what());
      }
    }
    Probe("Create/" + std::string(entry.menuPath));
  }
  if (submenuShown) {
    ImGui::EndMenu();
  }
  if (openSubmenu.empty()) {
    ImGui::TextDisabled("No level data types are registered");
  }
  return created;
}

}  // namespace Editor
