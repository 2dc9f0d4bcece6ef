#include "game/TeleportSystem/Teleportation/DischargeWhileOverloading.h"

#include "engine/assets/Fields.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::TeleportSystem::Teleportation {

void DischargeWhileOverloading::Describe(Engine::Fields<DischargeWhileOverloading>& f) {
  f.Add("chargeCurve", &DischargeWhileOverloading::chargeCurve)
      .Add("overloadCurve", &DischargeWhileOverloading::overloadCurve);
}

void DischargeWhileOverloading::OnCreate() {
  _teleportManager = TeleportManager::I;
}

float DischargeWhileOverloading::GetCurrentEnergy() {
  const TeleportManager& manager = *_teleportManager;
  const float charge = manager.currentEnergyTime / manager.maxEnergyTime;
  const float overload = manager.currentOverloadedEnergyTime / manager.maxOverloadedEnergyTime;
  return chargeCurve.Evaluate(charge) - overloadCurve.Evaluate(overload);
}

}  // namespace Ostwick::TeleportSystem::Teleportation
