/*
 * Holds play behind the start panel: OnStart shows it and blocks movement and input, and
 * StartMethod releases both and hides the panels.
 */
#include "game/Core/UIManager.h"

#include "engine/assets/Fields.h"
#include "game/Core/InputManager.h"
#include "game/Player/PlayerMovement.h"

namespace Ostwick::Core {

void UIManager::Describe(Engine::Fields<UIManager>& f) {
  f.Add("Before", &UIManager::Before).Add("Win", &UIManager::Win);
}

void UIManager::OnStart() {
  OpenUI(UIType::Before);
  Player::PlayerMovement::I->SetMovementOverriden(true);
  InputManager::I->canGetInput = false;
}

void UIManager::OpenUI(UIType type) {
  // An empty reference is skipped. Each panel compares its own type, so opening Win also hides
  // Before.
  if (Engine::SceneObject* before = Before.Get()) {
    before->SetActive(type == UIType::Before);
  }
  if (Engine::SceneObject* win = Win.Get()) {
    win->SetActive(type == UIType::Win);
  }
}

void UIManager::StartMethod() {
  Player::PlayerMovement::I->SetMovementOverriden(false);
  OpenUI(UIType::None);
  InputManager::I->canGetInput = true;
}

}  // namespace Ostwick::Core
