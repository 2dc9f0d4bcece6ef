#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/TeleportSystem/Teleportation/ICanTeleport.h"

namespace Ostwick::TeleportSystem::Teleportation {

class TeleportManager;

// Refuses a teleport whose charge time is below the manager's threshold (in seconds, not energy).
class MinimumEnergyLaw : public Engine::Behaviour, public ICanTeleport {
 public:
  bool CanTeleport(Engine::Vec3 teleportPosition, float energy) override;

 protected:
  void OnStart() override;

 private:
  Engine::Ref<TeleportManager> _teleportManager;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
