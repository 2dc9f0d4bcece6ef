/*
 * Slows the clock when a charge starts and restores normal time on the manager's release event,
 * which a cancelled charge raises too. The scale in force after slowing is remembered: a clock
 * that shows another one has been changed by someone else and is left alone.
 */
#include "game/TeleportSystem/Teleportation/SlowdownTime.h"

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "game/Core/GameTime.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::TeleportSystem::Teleportation {

void SlowdownTime::Describe(Engine::Fields<SlowdownTime>& f) {
  f.Add("slowdownFactor", &SlowdownTime::slowdownFactor);
}

void SlowdownTime::OnStart() {
  TeleportManager& manager = *TeleportManager::I;
  manager.OnChargeStart.Subscribe<&SlowdownTime::Slowdown>(this);
  manager.OnRelease.Subscribe<&SlowdownTime::ReturnToNormal>(this);
}

void SlowdownTime::OnDestroy() {
  if (_isSlowed && clock().timeScale() == _slowedScale) {
    Core::GameTime::SetNormal(clock());
  }
  _isSlowed = false;
  if (TeleportManager* manager = TeleportManager::I.Get()) {
    manager->OnChargeStart.Unsubscribe<&SlowdownTime::Slowdown>(this);
    manager->OnRelease.Unsubscribe<&SlowdownTime::ReturnToNormal>(this);
  }
}

void SlowdownTime::Slowdown() {
  Core::GameTime::SetTimeScale(clock(), slowdownFactor);
  _isSlowed = true;
  // Read back from the clock, so the exact comparisons hold even if it stores something other than
  // slowdownFactor.
  _slowedScale = clock().timeScale();
}

void SlowdownTime::ReturnToNormal() {
  // Without a slowdown in force this is false, and the release still sets normal time.
  const bool takenOver = _isSlowed && clock().timeScale() != _slowedScale;
  _isSlowed = false;
  if (!takenOver) {
    Core::GameTime::SetNormal(clock());
  }
}

}  // namespace Ostwick::TeleportSystem::Teleportation
