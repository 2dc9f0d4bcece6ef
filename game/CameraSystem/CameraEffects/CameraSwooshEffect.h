#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "game/CameraSystem/Interfaces/ICameraEffect.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {
class CameraController;
}

namespace Ostwick::CameraSystem::CameraEffects {

// The teleport's camera punch: the camera pipeline freezes while the player has already jumped ahead, then the camera
// glides to its new desired position along a curve, hands control back and ends with a short shake. Sits on the
// teleport's object, which plays it after every teleport. A teleport during a swoosh starts the swoosh over from where
// the camera stands.
class CameraSwooshEffect : public Engine::Behaviour, public Interfaces::ICameraEffect {
 public:
  // Seconds of real time, so that the slow motion of a charge begun at once does not hold the camera back.
  float delayTime = 0.1f;
  // Seconds of real time; must be greater than 0.
  float effectTime = 0.3f;
  // Glide progress over normalised time; values outside [0, 1] overshoot.
  Engine::Curve effectCurve = Engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

  void ApplyEffect() override;

  static void Describe(Engine::Fields<CameraSwooshEffect>& f);

 protected:
  void OnStart() override;

 private:
  Engine::Routine Swoosh();

  Engine::Ref<CameraController> _cameraController;
  Engine::RoutineHandle _swoosh;
};

}  // namespace Ostwick::CameraSystem::CameraEffects
