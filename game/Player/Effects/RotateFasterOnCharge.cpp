/*
 * Sets a RotationEffect's speed to its default plus an extra along the default's direction, and
 * lets TeleportManager's events decide the extra. While charging it follows the energy; after the
 * release a routine brings it down to zero. SetExtraSpeed starts from the stored default each
 * time, so extras do not add up from frame to frame.
 */
#include "game/Player/Effects/RotateFasterOnCharge.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "game/Core/ConfigurationError.h"
#include "game/Player/RotationEffect.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::Player::Effects {

using TeleportSystem::Teleportation::TeleportManager;

void RotateFasterOnCharge::Describe(Engine::Fields<RotateFasterOnCharge>& f) {
  f.Add("rotationSpeedMultiplier", &RotateFasterOnCharge::rotationSpeedMultiplier)
      .Add("decreaseTime", &RotateFasterOnCharge::decreaseTime);
}

void RotateFasterOnCharge::OnCreate() {
  _rotationEffect = sceneObject().GetComponent<RotationEffect>();
}

void RotateFasterOnCharge::OnStart() {
  if (!_rotationEffect) {
    Core::ConfigurationError::Report(*this, "no RotationEffect on the object; the spin does not follow the charge");
    return;
  }
  // Must be read before the first charge event: after that, rotationSpeed holds the raised value
  // and can no longer serve as the base. A speed that other code writes later is replaced by the
  // next SetExtraSpeed.
  _defaultRotationSpeed = _rotationEffect->rotationSpeed;
  _direction = _defaultRotationSpeed.Normalized();
  // Only reported, not a reason to stop: the events are still subscribed, but an extra along a
  // zero direction adds nothing.
  if (_direction == Engine::Vec3::Zero()) {
    Core::ConfigurationError::Report(*this,
                                     "the RotationEffect's rotationSpeed is zero; it gives no direction to speed up");
  }
  TeleportManager* manager = TeleportManager::I.Get();
  if (manager == nullptr) {
    Core::ConfigurationError::Report(*this, "no TeleportManager in the scene; the spin does not follow the charge");
    return;
  }
  manager->OnChargeStartWithEnergy.Subscribe<&RotateFasterOnCharge::StartWithEnergyIncreasingRotationSpeed>(this);
  manager->OnChargeWithEnergy.Subscribe<&RotateFasterOnCharge::AdjustRotationSpeed>(this);
  manager->OnReleaseWithEnergy.Subscribe<&RotateFasterOnCharge::StartDecreasingRotationSpeed>(this);
  _subscribed = true;
}

void RotateFasterOnCharge::OnDestroy() {
  TeleportManager* manager = TeleportManager::I.Get();
  if (!_subscribed || manager == nullptr) {
    return;
  }
  manager->OnChargeStartWithEnergy.Unsubscribe<&RotateFasterOnCharge::StartWithEnergyIncreasingRotationSpeed>(this);
  manager->OnChargeWithEnergy.Unsubscribe<&RotateFasterOnCharge::AdjustRotationSpeed>(this);
  manager->OnReleaseWithEnergy.Unsubscribe<&RotateFasterOnCharge::StartDecreasingRotationSpeed>(this);
}

void RotateFasterOnCharge::StartWithEnergyIncreasingRotationSpeed(float /*energy*/) {
  // The fade and the charge write the same speed, so a fade still running from the last release
  // would overwrite the charged value.
  StopRoutine(_decrease);
  _decrease = {};
}

void RotateFasterOnCharge::AdjustRotationSpeed(float energy) {
  // Replaces the previous extra. With a multiplier of 10, an energy of 0.6 gives an extra of 6,
  // and a later 0.8 gives 8, not 14.
  SetExtraSpeed(rotationSpeedMultiplier * energy);
}

void RotateFasterOnCharge::StartDecreasingRotationSpeed(float /*energy*/) {
  // A second release during a fade starts the fade over, so that no two routines write the speed
  // at once.
  StopRoutine(_decrease);
  if (decreaseTime <= 0.0f) {
    // There is no time to fade over: the fade is already over.
    _decrease = {};
    SetExtraSpeed(0.0f);
    return;
  }
  _decrease = StartRoutine(DecreaseRotationSpeed());
}

// Fades from the full multiplier, whatever energy the release had, and lands exactly on the default.
Engine::Routine RotateFasterOnCharge::DecreaseRotationSpeed() {
  float t = decreaseTime;
  while (t > 0.0f) {
    // The clamp makes the last pass use t = 0, which gives an extra of exactly 0. Before that,
    // with a decreaseTime of 0.5 and a multiplier of 10, 0.25 s left gives an extra of 5. The
    // division needs a decreaseTime above 0, which StartDecreasingRotationSpeed checks before
    // starting this.
    t = std::max(t - clock().deltaTime(), 0.0f);
    SetExtraSpeed(t / decreaseTime * rotationSpeedMultiplier);
    co_await Engine::WaitFrame{};
  }
}

void RotateFasterOnCharge::SetExtraSpeed(float extra) {
  // The effect may have been destroyed since OnCreate looked it up; the change is then dropped.
  if (RotationEffect* effect = _rotationEffect.Get()) {
    effect->rotationSpeed = _defaultRotationSpeed + _direction * extra;
  }
}

}  // namespace Ostwick::Player::Effects
