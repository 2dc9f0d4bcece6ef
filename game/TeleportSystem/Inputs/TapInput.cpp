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
  _inputManager->OnTouchDown.Subscribe<&TapInput::HoldView>(this);
}

void TapInput::OnDestroy() {
  if (Core::InputManager* input = Core::InputManager::I.Get()) {
    input->OnTouchDown.Unsubscribe<&TapInput::HoldView>(this);
  }
}

// The camera leads toward the landing point while the finger charges, and the landing point comes from this aim: read
// through the moving camera, a finger held still would steer the camera that steers it, and a charge begun while the
// camera still trails a teleport would turn as the camera catches up. So the finger aims through the view it was put
// down in, kept at the same place against the ball while the ball runs on: a finger held still holds its aim. The
// constant shake moves only the camera below the rig, so the rig's place is the unshaken one.
TapInput::View TapInput::CurrentView() const {
  const Engine::Camera& camera = *_mainCamera;
  const CameraSystem::CameraController* rig = CameraSystem::CameraController::I.Get();
  return {rig != nullptr ? rig->node().position() : camera.position(), camera.node().rotation()};
}

void TapInput::HoldView() {
  _heldView = CurrentView();
  _heldView.eye = _heldView.eye - centerObject->position();
  _viewHeld = true;
}

TapInput::View TapInput::AimView() const {
  if (!_viewHeld || !_inputManager->isAnyFingerTouching) {
    return CurrentView();
  }
  return {centerObject->position() + _heldView.eye, _heldView.rotation};
}

Engine::Vec3 TapInput::GetInput() {
  const Engine::Vec2 s = _inputManager->currentTouchPos;
  const Engine::Vec3 c = centerObject->position();
  const View view = AimView();
  const float depth = Engine::Vec3::Dot(c - view.eye, view.rotation * Engine::Vec3::Forward());
  const Engine::Vec3 w = _mainCamera->ScreenToWorldPointFrom(view.eye, view.rotation, {s.x, s.y - 1.25f, depth});
  return w - c;
}

}  // namespace Ostwick::TeleportSystem::Inputs
