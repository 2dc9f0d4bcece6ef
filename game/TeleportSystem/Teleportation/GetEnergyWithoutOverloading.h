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

// Energy over the charge fraction alone: holding past the full charge keeps the full energy.
class GetEnergyWithoutOverloading : public Engine::Behaviour, public IGetEnergy {
 public:
  Engine::Curve chargeCurve;

  float GetCurrentEnergy() override;

  static void Describe(Engine::Fields<GetEnergyWithoutOverloading>& f);

 protected:
  void OnStart() override;

 private:
  Engine::Ref<TeleportManager> _teleportManager;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
