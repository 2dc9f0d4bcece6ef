/*
 * Raises a visual node during a teleport charge and lowers it after the release, with one routine
 * for each direction, driven by TeleportManager's events. A charge start stops both routines
 * before it starts Ascend; a release stops Ascend, restores gravity and starts Settle. Ascend
 * works in world height from wherever the node is, while Settle works in local height towards the
 * rest height stored in OnStart.
 */
#include "game/Player/Effects/AscendOnCharge.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "game/Core/ConfigurationError.h"
#include "game/Player/PlayerMovement.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::Player::Effects {

using TeleportSystem::Teleportation::TeleportManager;

void AscendOnCharge::Describe(Engine::Fields<AscendOnCharge>& f) {
  f.Add("ascendObject", &AscendOnCharge::ascendObject)
      .Add("ascendY", &AscendOnCharge::ascendY)
      .Add("ascendTime", &AscendOnCharge::ascendTime)
      .Add("ascendCurve", &AscendOnCharge::ascendCurve);
}

void AscendOnCharge::OnStart() {
  if (!ascendObject) {
    Core::ConfigurationError::Report(*this, "ascendObject is not set; nothing rises while charging");
  } else {
    // Read before the subscriptions below, while no event has moved the node yet: Settle measures
    // its way down against this value and ends on it.
    _restLocalY = ascendObject->localPosition().y;
  }
  if (ascendTime <= 0.0f) {
    Core::ConfigurationError::Report(*this, "ascendTime must be greater than 0; the rise happens at once");
  }
  TeleportManager* manager = TeleportManager::I.Get();
  if (manager == nullptr) {
    Core::ConfigurationError::Report(*this, "no TeleportManager in the scene; nothing rises while charging");
    return;
  }
  manager->OnChargeStartWithEnergy.Subscribe<&AscendOnCharge::StartWithEnergyAscending>(this);
  manager->OnReleaseWithEnergy.Subscribe<&AscendOnCharge::StopAscending>(this);
  _subscribed = true;
}

void AscendOnCharge::OnDestroy() {
  TeleportManager* manager = TeleportManager::I.Get();
  // `_subscribed` is false when OnStart found no manager, and the manager itself may be gone first
  // when the scene is torn down.
  if (!_subscribed || manager == nullptr) {
    return;
  }
  manager->OnChargeStartWithEnergy.Unsubscribe<&AscendOnCharge::StartWithEnergyAscending>(this);
  manager->OnReleaseWithEnergy.Unsubscribe<&AscendOnCharge::StopAscending>(this);
}

void AscendOnCharge::StartWithEnergyAscending(float /*energy*/) {
  if (!ascendObject) {
    return;
  }
  // A charge can begin while the node is still settling. Both routines write its height, so a
  // Settle left running would fight the new rise.
  StopRoutine(_settle);
  StopRoutine(_ascend);
  _ascend = StartRoutine(Ascend());
}

void AscendOnCharge::StopAscending(float /*energy*/) {
  StopRoutine(_ascend);
  _ascend = {};
  // Outside the check for ascendObject and independent of how far Ascend got, so a release in the
  // middle of the rise also turns gravity back on.
  SetGravity(true);
  if (ascendObject) {
    _settle = StartRoutine(Settle());
  }
}

// Real time: the rise keeps its pace while the charge slows the game down.
Engine::Routine AscendOnCharge::Ascend() {
  SetGravity(false);
  const float y0 = ascendObject->position().y;
  float t = 0.0f;
  do {
    // With an ascendTime of 0 or less, `t` takes that value, the curve is read at 1 without a
    // division, and the loop ends after one pass. Otherwise, 0.05 s into a rise of 0.2 s reads a
    // linear curve at 0.25, which lifts the node 0.1 for an ascendY of 0.4.
    t = ascendTime > 0.0f ? std::min(t + clock().unscaledDeltaTime(), ascendTime) : ascendTime;
    const float k = ascendCurve.Evaluate(ascendTime > 0.0f ? t / ascendTime : 1.0f);
    // Read again each frame and changed only in y, so the node keeps any sideways movement it gets
    // from its parent.
    const Engine::Vec3 p = ascendObject->position();
    ascendObject->SetPosition({p.x, y0 + k * ascendY, p.z});
    co_await Engine::WaitFrame{};
  } while (t < ascendTime);
}

// Back down the curve the way it went up, from wherever the release left it.
Engine::Routine AscendOnCharge::Settle() {
  // The release leaves it where the rise stopped; the way down starts with the next frame.
  co_await Engine::WaitFrame{};
  // Height still to lose, which may be less than ascendY after an early release. From 0.1 above
  // rest, a linear curve at half time gives k = 0.5 and a height of 0.05 above rest.
  const float from = ascendObject->localPosition().y - _restLocalY;
  float t = 0.0f;
  while (t < ascendTime) {
    t = std::min(t + clock().unscaledDeltaTime(), ascendTime);
    const float k = 1.0f - ascendCurve.Evaluate(t / ascendTime);
    Engine::Vec3 p = ascendObject->localPosition();
    p.y = _restLocalY + from * k;
    ascendObject->SetLocalPosition(p);
    co_await Engine::WaitFrame{};
  }
  // Lands on the rest height even if the curve does not end at 1. With an ascendTime of 0 or less
  // the loop is skipped and this is the whole way down.
  Engine::Vec3 p = ascendObject->localPosition();
  p.y = _restLocalY;
  ascendObject->SetLocalPosition(p);
}

void AscendOnCharge::SetGravity(bool on) {
  PlayerMovement* movement = PlayerMovement::I.Get();
  CustomPhysics::CustomGravity* gravity = movement != nullptr ? movement->customGravity.Get() : nullptr;
  if (gravity == nullptr) {
    // Each charge comes through here at its start and its release, so the missing gravity is
    // reported once and not every time.
    if (!_reported) {
      _reported = true;
      Core::ConfigurationError::Report(*this, "no player with a CustomGravity; the ball's gravity is not switched");
    }
    return;
  }
  gravity->SetGravityOn(on);
}

}  // namespace Ostwick::Player::Effects
