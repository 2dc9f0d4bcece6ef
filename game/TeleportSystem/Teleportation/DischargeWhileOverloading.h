#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "game/TeleportSystem/Teleportation/IGetEnergy.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Teleportation {

class TeleportManager;

// Energy that grows with the charge and, once the charge is full, drains with the overload: holding too long throws
// the charge away.
class DischargeWhileOverloading : public Engine::Behaviour, public IGetEnergy {
 public:
  // Over the charge fraction (0 to 1).
  Engine::Curve chargeCurve;
  // Energy lost over the overload fraction (0 to 1).
  Engine::Curve overloadCurve;

  float GetCurrentEnergy() override;

  static void Describe(Engine::Fields<DischargeWhileOverloading>& f);

 private:
  Engine::Ref<TeleportManager> _teleportManager;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
