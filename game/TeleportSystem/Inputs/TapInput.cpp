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
  const float depth = Engine::Vec3::Dot(c - camera.position(), camera.forward());
  const Engine::Vec3 w = camera.ScreenToWorldPoint({s.x, s.y - 1.25f, depth});
  return w - c;
}

}  // namespace Ostwick::TeleportSystem::Inputs
