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

// Two swooshes at once would both write the camera's place, and the first to end would hand the camera back to the
// pipeline while the other still glides: pipeline and glide then pull the camera apart, by metres in one frame when
// a charge slows the glide down. So a new swoosh takes over from a running one.
void CameraSwooshEffect::ApplyEffect() {
  StopRoutine(_swoosh);
  _cameraController->isCameraMovementOverriden = true;
  _swoosh = StartRoutine(Swoosh());
}

// Counts real time, as the shake does. In scaled time a charge begun right after the teleport, with its slow motion,
// held the camera where the jump had left it for the length of the charge (behind the wall the ball had just passed
// through), and then glided it there ten times slower. The desired position is read again every frame, so a target
// that keeps moving is chased.
Engine::Routine CameraSwooshEffect::Swoosh() {
  for (float waited = 0.0f; waited < delayTime; waited += clock().unscaledDeltaTime()) {
    co_await Engine::WaitFrame{};
  }
  const Engine::Vec3 start = _cameraController->node().position();
  float t = 0.0f;
  while (t < effectTime) {
    t = std::min(t + clock().unscaledDeltaTime(), effectTime);
    const Engine::Vec3 desired = _cameraController->GetDesiredPosition(true);
    const float k = effectCurve.Evaluate(t / effectTime);
    _cameraController->node().SetPosition(start + (desired - start) * k);
    co_await Engine::WaitFrame{};
  }
  _cameraController->isCameraMovementOverriden = false;
  CameraShake::I->Shake();
}

}  // namespace Ostwick::CameraSystem::CameraEffects
