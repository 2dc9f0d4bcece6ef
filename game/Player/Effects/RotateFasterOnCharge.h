#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Player {
class RotationEffect;
}

namespace Ostwick::Player::Effects {

// Spins the RotationEffect on its object faster the more energy is charged, and lets the extra speed fade after the
// release.
class RotateFasterOnCharge : public Engine::Behaviour {
 public:
  // Extra degrees per fixed step per unit of energy, along the authored spin's direction.
  float rotationSpeedMultiplier = 0.0f;
  // Seconds of scaled time over which the extra speed fades; 0 or less drops it at once.
  float decreaseTime = 0.5f;

  void StartWithEnergyIncreasingRotationSpeed(float energy);
  void AdjustRotationSpeed(float energy);
  void StartDecreasingRotationSpeed(float energy);

  static void Describe(Engine::Fields<RotateFasterOnCharge>& f);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  Engine::Routine DecreaseRotationSpeed();
  void SetExtraSpeed(float extra);

  Engine::Ref<RotationEffect> _rotationEffect;
  Engine::Vec3 _defaultRotationSpeed;
  Engine::Vec3 _direction;
  Engine::RoutineHandle _decrease;
  bool _subscribed = false;
};

}  // namespace Ostwick::Player::Effects
