#include "game/TeleportSystem/Inputs/TapInput.h"

#include "engine/assets/Fields.h"
#include "game/CameraSystem/CameraController.h"

namespace Ostwick::TeleportSystem::Inputs {

void TapInput::Describe(Engine::Fields<TapInput>& f) {
  f.Add("centerObject", &TapInput::centerObject);
}

void TapInput::OnStart() {
  _inputManager = Core::InputManager::I;
  _mainCamera = CameraSystem::CameraController::MainCamera;
}

Engine::Vec3 TapInput::GetInput() {
  const Engine::Vec2 s = _inputManager->currentTouchPos;
  const Engine::Vec3 c = centerObject->position();
  const Engine::Camera& camera = *_mainCamera;
  // The constant shake jitters the camera while the finger is down; aiming through the rig it shakes under keeps the
  // same touch on the same landing. The shaken camera rests at the rig's origin.
  const CameraSystem::CameraController* rig = CameraSystem::CameraController::I.Get();
  const Engine::Vec3 eye = rig != nullptr ? rig->node().position() : camera.position();
  const float depth = Engine::Vec3::Dot(c - eye, camera.forward());
  const Engine::Vec3 w = camera.ScreenToWorldPointFrom(eye, {s.x, s.y - 1.25f, depth});
  return w - c;
}

}  // namespace Ostwick::TeleportSystem::Inputs
