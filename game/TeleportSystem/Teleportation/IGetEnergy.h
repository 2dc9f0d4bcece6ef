#pragma once

namespace Ostwick::TeleportSystem::Teleportation {

// Turns the manager's charge times into energy: a fraction of the full charge (not clamped).
class IGetEnergy {
 public:
  virtual ~IGetEnergy() = default;
  virtual float GetCurrentEnergy() = 0;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
