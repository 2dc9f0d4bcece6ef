#include "game/CameraSystem/CameraEffects/CameraSwooshEffect.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "game/CameraSystem/CameraController.h"
#include "game/CameraSystem/CameraEffects/CameraShake.h"

namespace Ostwick::CameraSystem::CameraEffects {

void CameraSwooshEffect::Describe(Engine::Fields<CameraSwooshEffect>& f) {
  f.Add("delayTime", &CameraSwooshEffect::delayTime)
      .Add("effectTime", &CameraSwooshEffect::effectTime)
      .Add("effectCurve", &CameraSwooshEffect::effectCurve);
}

void CameraSwooshEffect::OnStart() {
  _cameraController = CameraController::I;
}

void CameraSwooshEffect::ApplyEffect() {
  _cameraController->isCameraMovementOverriden = true;
  StartRoutine(Swoosh());
}

// The desired position is read again every frame, so a target that keeps moving is chased.
Engine::Routine CameraSwooshEffect::Swoosh() {
  co_await Engine::WaitSeconds{delayTime};
  const Engine::Vec3 start = _cameraController->node().position();
  float t = 0.0f;
  while (t < effectTime) {
    t = std::min(t + clock().deltaTime(), effectTime);
    const Engine::Vec3 desired = _cameraController->GetDesiredPosition(true);
    const float k = effectCurve.Evaluate(t / effectTime);
    _cameraController->node().SetPosition(start + (desired - start) * k);
    co_await Engine::WaitFrame{};
  }
  _cameraController->isCameraMovementOverriden = false;
  CameraShake::I->Shake();
}

}  // namespace Ostwick::CameraSystem::CameraEffects
