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

// Shakes overlap (a new charge within the shake after a swoosh): the first one to start remembers the rest position and
// the last one to end restores it, so no shake ever takes another's offset for the rest. The hold lives in the
// routine's frame, so a routine stopped early (its object switched off) lets go too.
class CameraShake::RestHold {
 public:
  explicit RestHold(CameraShake& shake) : _shake(shake) {
    if (_shake._runningShakes++ == 0) {
      _shake._restPosition = _shake.cameraTransform->localPosition();
    }
  }
  ~RestHold() {
    if (--_shake._runningShakes == 0) {
      if (Engine::SceneNode* shaken = _shake.cameraTransform.Get()) {
        shaken->SetLocalPosition(_shake._restPosition);
      }
    }
  }
  RestHold(const RestHold&) = delete;
  RestHold& operator=(const RestHold&) = delete;

 private:
  CameraShake& _shake;
};

Engine::Routine CameraShake::TimedShake(float shakeDuration, float shakeMagnitude) {
  const RestHold hold(*this);
  float t = 0.0f;
  while (t < shakeDuration) {
    AlterCameraPosition(shakeMagnitude);
    t += clock().unscaledDeltaTime();
    co_await Engine::WaitFrame{};
  }
}

Engine::Routine CameraShake::ConstantShakeRoutine() {
  constantShake = true;
  const RestHold hold(*this);
  while (constantShake) {
    AlterCameraPosition(constantShakeMagnitude);
    co_await Engine::WaitFrame{};
  }
}

void CameraShake::AlterCameraPosition(float m) {
  Engine::Random& random = Engine::Random::Of(*this);
  const float rx = random.Range(-1.0f, 1.0f);
  const float ry = random.Range(-1.0f, 1.0f);
  const float rz = random.Range(-1.0f, 1.0f);
  cameraTransform->SetLocalPosition({rx * m, ry * m, rz * m});
}

}  // namespace Ostwick::CameraSystem::CameraEffects
