/*
 * Hands the input manager's touch direction on as the teleport aim, without scaling or normalising
 * it.
 */
#include "game/TeleportSystem/Inputs/JoystickInput.h"

namespace Ostwick::TeleportSystem::Inputs {

void JoystickInput::OnStart() {
  _inputManager = Core::InputManager::I;
}

Engine::Vec3 JoystickInput::GetInput() {
  return Engine::Vec3::From(_inputManager->touchDirection);
}

}  // namespace Ostwick::TeleportSystem::Inputs
