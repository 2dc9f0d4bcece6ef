/*
 * Answers whether a touch may charge, latching the first distance test that passes until the next
 * touch-down clears it.
 */
#include "game/TeleportSystem/Inputs/StandardDeadZoneLock.h"

#include "engine/assets/Fields.h"

namespace Ostwick::TeleportSystem::Inputs {

void StandardDeadZoneLock::Describe(Engine::Fields<StandardDeadZoneLock>& f) {
  f.Add("deadZoneRadius", &StandardDeadZoneLock::deadZoneRadius);
}

void StandardDeadZoneLock::OnStart() {
  _inputManager = Core::InputManager::I;
  _inputManager->OnTouchDown.Subscribe<&StandardDeadZoneLock::ResetDeadZoneLock>(this);
}

void StandardDeadZoneLock::OnDestroy() {
  if (Core::InputManager* input = Core::InputManager::I.Get()) {
    input->OnTouchDown.Unsubscribe<&StandardDeadZoneLock::ResetDeadZoneLock>(this);
  }
}

bool StandardDeadZoneLock::CanCharge() {
  if (_deadZoneLock) {
    return true;
  }
  // Strictly inside: with a radius of 100, a finger 99 pixels away sets the lock and one exactly
  // 100 away does not.
  _deadZoneLock = deadZoneRadius > Engine::Vec2::Distance(_inputManager->startingPos, _inputManager->currentTouchPos);
  return _deadZoneLock;
}

}  // namespace Ostwick::TeleportSystem::Inputs
