/*
 * Turns a loss into one round of notifications, with the game manager's failed flag as the guard
 * against a second.
 */
#include "game/ResultControl/ResultController.h"

#include "game/Core/DebugManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/UIManager.h"

namespace Ostwick::ResultControl {

void ResultController::LoseGame() {
  Core::GameManager& game = *Core::GameManager::I;
  if (game.isPlayerFailed || Core::DebugManager::I->invincible) {
    return;
  }
  // Handlers run while isPlayerFailed is still false; the flag and the fail screen follow.
  OnLosingGame.Raise();
  game.isPlayerFailed = true;
  Core::UIManager::I->OpenUI(Core::UIManager::UIType::Fail);
}

void ResultController::ResetResults() {
  // Handlers here still see the flag from the loss.
  OnResettingResults.Raise();
  if (Core::GameManager* game = Core::GameManager::I.Get()) {
    game->isPlayerFailed = false;
  }
}

}  // namespace Ostwick::ResultControl
