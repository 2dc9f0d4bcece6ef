#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Core/InputManager.h"
#include "game/TeleportSystem/Teleportation/ICanCharge.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Inputs {

// Holds the charge back until the finger has been seen inside a dead zone around its touch-down point; from then on
// the touch charges without further checks. The lock is cleared at every touch-down, so each touch is checked.
class StandardDeadZoneLock : public Engine::Behaviour, public Teleportation::ICanCharge {
 public:
  // Screen pixels.
  float deadZoneRadius = 100.0f;

  bool CanCharge() override;

  static void Describe(Engine::Fields<StandardDeadZoneLock>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void ResetDeadZoneLock() { _deadZoneLock = false; }

  bool _deadZoneLock = false;
  Engine::Ref<Core::InputManager> _inputManager;
};

}  // namespace Ostwick::TeleportSystem::Inputs
