/*
 * Keeps the player's coarse state and starts the matching animation when it changes. With
 * followRunner on, each fixed step derives the state anew from the game and the movement, so a
 * value set by hand lasts until the next step at most.
 */
#include "game/Player/PlayerStates.h"

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "game/Core/GameManager.h"
#include "game/Player/PlayerAnimations.h"
#include "game/Player/PlayerMovement.h"

namespace Ostwick::Player {

void PlayerStates::Describe(Engine::Fields<PlayerStates>& f) {
  f.Add("followRunner", &PlayerStates::followRunner).State("currentState", &PlayerStates::_currentState);
}

void PlayerStates::OnCreate() {
  Singleton<PlayerStates>::OnCreate();
  _playerAnimations = sceneObject().GetComponent<PlayerAnimations>();
}

void PlayerStates::SetCurrentState(States state) {
  // Following the runner calls this on each step; returning here keeps the animation from being
  // played again every time.
  if (state == _currentState) {
    return;
  }
  _currentState = state;
  if (PlayerAnimations* animations = _playerAnimations.Get()) {
    animations->PlayAnimation(state);
  }
}

void PlayerStates::OnFixedStep() {
  if (!followRunner) {
    return;
  }
  const Core::GameManager* game = Core::GameManager::I.Get();
  const PlayerMovement* movement = PlayerMovement::I.Get();
  const bool running =
      game != nullptr && game->isStartInputPressed && movement != nullptr && !movement->isMovementOverriden();
  SetCurrentState(running ? States::Run : States::Idle);
}

}  // namespace Ostwick::Player
