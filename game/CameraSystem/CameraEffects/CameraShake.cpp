#include "game/CameraSystem/CameraEffects/CameraShake.h"

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace Ostwick::CameraSystem::CameraEffects {

void CameraShake::Describe(Engine::Fields<CameraShake>& f) {
  f.Add("duration", &CameraShake::duration)
      .Add("magnitude", &CameraShake::magnitude)
      .Add("cameraTransform", &CameraShake::cameraTransform)
      .Add("constantShakeMagnitude", &CameraShake::constantShakeMagnitude);
}

void CameraShake::Shake() {
  Shake(duration, magnitude);
}

void CameraShake::Shake(float durationNew, float magnitudeNew) {
  StartRoutine(TimedShake(durationNew, magnitudeNew));
}

void CameraShake::ConstantShake() {
  StartRoutine(ConstantShakeRoutine());
}

Engine::Routine CameraShake::TimedShake(float shakeDuration, float shakeMagnitude) {
  const Engine::Vec3 rest = cameraTransform->localPosition();
  float t = 0.0f;
  while (t < shakeDuration) {
    AlterCameraPosition(shakeMagnitude);
    t += clock().unscaledDeltaTime();
    co_await Engine::WaitFrame{};
  }
  cameraTransform->SetLocalPosition(rest);
}

Engine::Routine CameraShake::ConstantShakeRoutine() {
  constantShake = true;
  const Engine::Vec3 rest = cameraTransform->localPosition();
  while (constantShake) {
    AlterCameraPosition(constantShakeMagnitude);
    co_await Engine::WaitFrame{};
  }
  cameraTransform->SetLocalPosition(rest);
}

void CameraShake::AlterCameraPosition(float m) {
  Engine::Random& random = Engine::Random::Shared();
  const float rx = random.Range(-1.0f, 1.0f);
  const float ry = random.Range(-1.0f, 1.0f);
  const float rz = random.Range(-1.0f, 1.0f);
  cameraTransform->SetLocalPosition({rx * m, ry * m, rz * m});
}

}  // namespace Ostwick::CameraSystem::CameraEffects
