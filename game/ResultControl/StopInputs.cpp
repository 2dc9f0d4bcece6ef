/*
 * Withdraws the input manager's permission at a loss and grants it at the reset.
 */
#include "game/ResultControl/StopInputs.h"

#include "game/Core/InputManager.h"

namespace Ostwick::ResultControl {

void StopInputs::LoseGame() {
  Core::InputManager::I->canGetInput = false;
}

void StopInputs::ResetResult() {
  Core::InputManager::I->canGetInput = true;
}

}  // namespace Ostwick::ResultControl
