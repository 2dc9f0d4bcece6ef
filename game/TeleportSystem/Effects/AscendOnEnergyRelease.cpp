/*
 * Connects the teleport manager's release event to the particle lift. At start it looks up a
 * particle finder and the lifting effect on its own object and subscribes only when both are
 * there. Each release then asks the finder for a fresh list and hands it to the effect.
 */
#include "game/TeleportSystem/Effects/AscendOnEnergyRelease.h"

#include "engine/core/SceneObject.h"
#include "game/Core/ConfigurationError.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::TeleportSystem::Effects {

void AscendOnEnergyRelease::OnStart() {
  _hitList = sceneObject().GetComponent<IProvideRaycastHitList>();
  _ascendingParticleEffect = sceneObject().GetComponent<AscendingParticleEffect>();
  if (!_hitList || !_ascendingParticleEffect) {
    Core::ConfigurationError::Report(
        *this, "needs an IProvideRaycastHitList and an AscendingParticleEffect on its object; nothing rises");
    // Leaving before the subscription keeps releases from reaching AscendParticles, which uses
    // both references unchecked.
    return;
  }
  _teleportManager = Teleportation::TeleportManager::I;
  if (Teleportation::TeleportManager* manager = _teleportManager.Get()) {
    manager->OnRelease.Subscribe<&AscendOnEnergyRelease::AscendParticles>(this);
  } else {
    Core::ConfigurationError::Report(*this, "no TeleportManager in the scene; nothing rises");
  }
}

// The reference is empty if the start failed or the manager is gone, and then there is nothing to
// undo.
void AscendOnEnergyRelease::OnDestroy() {
  if (Teleportation::TeleportManager* manager = _teleportManager.Get()) {
    manager->OnRelease.Unsubscribe<&AscendOnEnergyRelease::AscendParticles>(this);
  }
}

void AscendOnEnergyRelease::AscendParticles() {
  ParticleList list = _hitList->GetObjectList();
  if (list.empty()) {
    return;
  }
  _ascendingParticleEffect->AscendParticles(std::move(list));
}

}  // namespace Ostwick::TeleportSystem::Effects
