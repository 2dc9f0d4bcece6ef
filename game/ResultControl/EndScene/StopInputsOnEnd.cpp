/*
 * Clears the input manager's canGetInput flag when the level ends; nothing here restores it.
 */
#include "game/ResultControl/EndScene/StopInputsOnEnd.h"

#include "game/Core/InputManager.h"

namespace Ostwick::ResultControl::EndScene {

void StopInputsOnEnd::OnEndingLevel() {
  Core::InputManager::I->canGetInput = false;
}

}  // namespace Ostwick::ResultControl::EndScene
