/*
 * Reads the charge curve at the manager's charge time divided by its maximum.
 */
#include "game/TeleportSystem/Teleportation/GetEnergyWithoutOverloading.h"

#include "engine/assets/Fields.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::TeleportSystem::Teleportation {

void GetEnergyWithoutOverloading::Describe(Engine::Fields<GetEnergyWithoutOverloading>& f) {
  f.Add("chargeCurve", &GetEnergyWithoutOverloading::chargeCurve);
}

void GetEnergyWithoutOverloading::OnStart() {
  _teleportManager = TeleportManager::I;
}

float GetEnergyWithoutOverloading::GetCurrentEnergy() {
  // Dereferenced without a test, so a TeleportManager must exist by the time of the call. A charge
  // time of 1.5 with a maximum of 3 reads the curve at 0.5.
  const TeleportManager& manager = *TeleportManager::I;
  return chargeCurve.Evaluate(manager.currentEnergyTime / manager.maxEnergyTime);
}

}  // namespace Ostwick::TeleportSystem::Teleportation
