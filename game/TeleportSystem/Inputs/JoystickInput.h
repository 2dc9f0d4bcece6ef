#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Core/InputManager.h"
#include "game/TeleportSystem/Teleportation/ITeleportInputType.h"

namespace Ostwick::TeleportSystem::Inputs {

// Aims like a virtual joystick: the drag of the finger since it touched down, in screen pixels.
class JoystickInput : public Engine::Behaviour, public Teleportation::ITeleportInputType {
 public:
  Engine::Vec3 GetInput() override;

 protected:
  void OnStart() override;

 private:
  Engine::Ref<Core::InputManager> _inputManager;
};

}  // namespace Ostwick::TeleportSystem::Inputs
