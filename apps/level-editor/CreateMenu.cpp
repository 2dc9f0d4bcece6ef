#include "apps/level-editor/CreateMenu.h"

#include <imgui.h>

#include <array>

#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/WidgetProbe.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"

namespace Editor {
namespace {

// The level data's own menu order (container 0, module 1, pattern 2, the template after them), then the editor data.
constexpr std::array<CreateMenu::Entry, 5> MenuEntries{{
    {"Level Generator/Level Container", "LevelContainer", "New Container"},
    {"Level Generator/Level Module", "LevelModule", "New Module"},
    {"Level Generator/Level Pattern", "LevelPattern", "New Pattern"},
    {"Level Generator/Level Template", "LevelTemplate", "New Template"},
    {"Test", "ContainerEditorData", "new Test"},
}};

}  // namespace

std::span<const CreateMenu::Entry> CreateMenu::Entries() {
  return MenuEntries;
}

std::string CreateMenu::Draw(ContentProject& project, std::string_view folder) {
  std::string created;
  std::string_view openSubmenu;
  bool submenuShown = false;
  for (const Entry& entry : MenuEntries) {
    if (Engine::TypeRegistry::Shared().Find(entry.typeName) == nullptr) {
      continue;
    }
    const auto slash = entry.menuPath.rfind('/');
    const std::string_view submenu =
        slash == std::string_view::npos ? std::string_view() : entry.menuPath.substr(0, slash);
    const std::string item(slash == std::string_view::npos ? entry.menuPath : entry.menuPath.substr(slash + 1));
    if (submenu != openSubmenu) {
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
        Engine::DataAsset& asset = project.Create(entry.typeName, folder, entry.defaultName);
        created = project.FileOf(asset)->path;
      } catch (const std::exception& e) {
        Engine::Log::Error("Creating a {} failed: {}", entry.typeName, e.what());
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
