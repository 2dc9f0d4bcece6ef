/*
 * Allows a teleport once the manager's charge time has reached its threshold; a charge exactly at
 * the threshold passes, whatever the position and energy.
 */
#include "game/TeleportSystem/Teleportation/MinimumEnergyLaw.h"

#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::TeleportSystem::Teleportation {

void MinimumEnergyLaw::OnStart() {
  _teleportManager = TeleportManager::I;
}

bool MinimumEnergyLaw::CanTeleport(Engine::Vec3 /*teleportPosition*/, float /*energy*/) {
  return _teleportManager->currentEnergyTime >= _teleportManager->thresholdEnergyTime;
}

}  // namespace Ostwick::TeleportSystem::Teleportation
