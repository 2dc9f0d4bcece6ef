/*
 * Ties the component classes and UI methods of the game core to the strings that name them. One
 * call fills two tables: the registry passed in receives the components, and the static UI method
 * table receives the methods. The strings are separate from the C++ names, so renaming a class or
 * method here leaves the authored name as it was.
 */
#include "game/Core/CoreTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/UiMethodTable.h"
#include "game/Core/ApplicationManager.h"
#include "game/Core/CurrencyManager.h"
#include "game/Core/DebugManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelNo.h"
#include "game/Core/LevelNumberText.h"
#include "game/Core/PauseMenu.h"
#include "game/Core/PressButtonOnKey.h"
#include "game/Core/ResourceManager.h"
#include "game/Core/SoundEffects.h"
#include "game/Core/UIManager.h"
#include "game/Core/Utilities/EnumModifier.h"

namespace Ostwick::Core {

void RegisterCoreTypes(Engine::TypeRegistry& registry) {
  // Scene files refer to these strings, so changing one breaks the scenes that use it.
  registry.AddComponent<ApplicationManager>("ApplicationManager");
  registry.AddComponent<DebugManager>("DebugManager");
  registry.AddComponent<GameManager>("GameManager");
  registry.AddComponent<LevelNo>("LevelNo");
  registry.AddComponent<UIManager>("UIManager");
  registry.AddComponent<ResourceManager>("ResourceManager");
  registry.AddComponent<SoundEffects>("SoundEffects");
  registry.AddComponent<CurrencyManager>("CurrencyManager");
  registry.AddComponent<PauseMenu>("PauseMenu");
  registry.AddComponent<PressButtonOnKey>("PressButtonOnKey");
  registry.AddComponent<LevelNumberText>("LevelNumberText");
  // Registered without its namespace: a scene names it just EnumModifier.
  registry.AddComponent<Utilities::EnumModifier>("EnumModifier");

  // The method is a template argument, so a removed or misspelled one fails to compile, while a
  // wrong string does not.
  Engine::UiMethodTable::Register<&UIManager::StartMethod>("UIManager", "StartMethod");
  Engine::UiMethodTable::Register<&UIManager::WinMethod>("UIManager", "WinMethod");
  Engine::UiMethodTable::Register<&UIManager::FailMethod>("UIManager", "FailMethod");
  Engine::UiMethodTable::Register<&PauseMenu::Pause>("PauseMenu", "Pause");
  Engine::UiMethodTable::Register<&PauseMenu::Resume>("PauseMenu", "Resume");
  Engine::UiMethodTable::Register<&PauseMenu::Restart>("PauseMenu", "Restart");
  Engine::UiMethodTable::Register<&PauseMenu::Quit>("PauseMenu", "Quit");
}

}  // namespace Ostwick::Core
