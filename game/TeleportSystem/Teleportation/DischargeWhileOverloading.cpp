#include "game/TeleportSystem/Teleportation/DischargeWhileOverloading.h"

#include "engine/assets/Fields.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::TeleportSystem::Teleportation {

void DischargeWhileOverloading::Describe(Engine::Fields<DischargeWhileOverloading>& f) {
  f.Add("chargeCurve", &DischargeWhileOverloading::chargeCurve)
      .Add("overloadCurve", &DischargeWhileOverloading::overloadCurve);
}

float DischargeWhileOverloading::GetCurrentEnergy() {
  // Looked up on first use: the manager that asks is registered by then, wherever this component sits on its object.
  if (!_teleportManager) {
    _teleportManager = TeleportManager::I;
  }
  const TeleportManager& manager = *_teleportManager;
  const float charge = manager.currentEnergyTime / manager.maxEnergyTime;
  const float overload = manager.currentOverloadedEnergyTime / manager.maxOverloadedEnergyTime;
  return chargeCurve.Evaluate(charge) - overloadCurve.Evaluate(overload);
}

}  // namespace Ostwick::TeleportSystem::Teleportation
