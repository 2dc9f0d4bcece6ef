#include "game/TeleportSystem/Teleportation/SlowdownTime.h"

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::TeleportSystem::Teleportation {

namespace {
constexpr float FixedStepsPerRealSecond = 50.0f;
}

void SlowdownTime::Describe(Engine::Fields<SlowdownTime>& f) {
  f.Add("slowdownFactor", &SlowdownTime::slowdownFactor);
}

void SlowdownTime::OnStart() {
  TeleportManager& manager = *TeleportManager::I;
  manager.OnChargeStart.Subscribe<&SlowdownTime::Slowdown>(this);
  manager.OnRelease.Subscribe<&SlowdownTime::ReturnToNormal>(this);
}

void SlowdownTime::OnDestroy() {
  if (TeleportManager* manager = TeleportManager::I.Get()) {
    manager->OnChargeStart.Unsubscribe<&SlowdownTime::Slowdown>(this);
    manager->OnRelease.Unsubscribe<&SlowdownTime::ReturnToNormal>(this);
  }
}

void SlowdownTime::Slowdown() {
  SetTimeScale(slowdownFactor);
}

void SlowdownTime::ReturnToNormal() {
  SetTimeScale(1.0f);
}

// The clock may adjust the scale it is given, so the fixed step follows the scale it reads back.
void SlowdownTime::SetTimeScale(float scale) {
  Engine::Clock& c = clock();
  c.SetTimeScale(scale);
  c.SetFixedDeltaTime(c.timeScale() / FixedStepsPerRealSecond);
}

}  // namespace Ostwick::TeleportSystem::Teleportation
