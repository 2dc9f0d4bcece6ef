/*
 * Moves a node to a new random offset on every charge event and back to its local origin on
 * release. Each offset is set outright and not added to the last one, so the node does not drift
 * during a long charge. OnStart subscribes only after it has found both shakeObject and a manager,
 * which is why the handlers use shakeObject directly.
 */
#include "game/Player/Effects/ShakeOnCharge.h"

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "game/Core/ConfigurationError.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::Player::Effects {

using TeleportSystem::Teleportation::TeleportManager;

void ShakeOnCharge::Describe(Engine::Fields<ShakeOnCharge>& f) {
  f.Add("shakeObject", &ShakeOnCharge::shakeObject)
      .Add("shakeMagnitude", &ShakeOnCharge::shakeMagnitude)
      .Add("relativeToEnergy", &ShakeOnCharge::relativeToEnergy);
}

void ShakeOnCharge::OnStart() {
  if (!shakeObject) {
    Core::ConfigurationError::Report(*this, "shakeObject is not set; nothing shakes while charging");
    return;
  }
  TeleportManager* manager = TeleportManager::I.Get();
  if (manager == nullptr) {
    Core::ConfigurationError::Report(*this, "no TeleportManager in the scene; nothing shakes while charging");
    return;
  }
  manager->OnChargeWithEnergy.Subscribe<&ShakeOnCharge::Shake>(this);
  manager->OnReleaseWithEnergy.Subscribe<&ShakeOnCharge::StopShaking>(this);
  _subscribed = true;
}

void ShakeOnCharge::OnDestroy() {
  TeleportManager* manager = TeleportManager::I.Get();
  // Skips the removal when OnStart left early, or when the manager went before this component.
  if (!_subscribed || manager == nullptr) {
    return;
  }
  manager->OnChargeWithEnergy.Unsubscribe<&ShakeOnCharge::Shake>(this);
  manager->OnReleaseWithEnergy.Unsubscribe<&ShakeOnCharge::StopShaking>(this);
}

void ShakeOnCharge::Shake(float energy) {
  Engine::Random& random = Engine::Random::Of(*this);
  const float rx = random.Range(-1.0f, 1.0f);
  const float ry = random.Range(-1.0f, 1.0f);
  const float rz = random.Range(-1.0f, 1.0f);
  // With a magnitude of 0.1 and relativeToEnergy on, an energy of 0.5 keeps each axis within 0.05
  // of zero; with it off, the full 0.1 applies at any energy.
  const float m = shakeMagnitude * (relativeToEnergy ? energy : 1.0f);
  shakeObject->SetLocalPosition({rx * m, ry * m, rz * m});
}

void ShakeOnCharge::StopShaking(float /*energy*/) {
  // Local zero is taken as the rest place, so shakeObject should be authored there: another
  // starting offset is not remembered.
  shakeObject->SetLocalPosition(Engine::Vec3::Zero());
}

}  // namespace Ostwick::Player::Effects
