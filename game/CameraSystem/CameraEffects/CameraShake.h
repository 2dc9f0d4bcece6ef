#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneNode.h"
#include "game/Core/Utilities/Singleton.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem::CameraEffects {

// Jitters a camera node around its parent's origin: constantly while the player charges, or for a while after a
// swoosh. Shakes count real time, so slow motion does not stretch them.
class CameraShake : public Core::Utilities::Singleton<CameraShake> {
 public:
  // Of a timed shake started by Shake().
  float duration = 0.2f;
  float magnitude = 0.1f;
  // Its local position is overwritten while shaking, so it should rest at its parent's origin.
  Engine::Ref<Engine::SceneNode> cameraTransform;
  float constantShakeMagnitude = 0.05f;

  // Class-level: true while constant shaking is wanted; every running constant shake ends once it is cleared.
  static inline bool constantShake = false;

  void Shake();
  void Shake(float durationNew, float magnitudeNew);
  void ConstantShake();
  static void StopConstantShake() { constantShake = false; }

  static void Describe(Engine::Fields<CameraShake>& f);

 private:
  class RestHold;

  Engine::Routine TimedShake(float shakeDuration, float shakeMagnitude);
  Engine::Routine ConstantShakeRoutine();
  void AlterCameraPosition(float m);

  int _runningShakes = 0;
  // Of cameraTransform, taken when the first of the running shakes started.
  Engine::Vec3 _restPosition;
};

}  // namespace Ostwick::CameraSystem::CameraEffects
