#pragma once
#include "engine/math/Vec3.h"

namespace Ostwick::TeleportSystem::Teleportation {

// Where an energy takes the player, and the move itself.
class ITeleport {
 public:
  virtual ~ITeleport() = default;
  virtual void Teleport(float energy) = 0;
  virtual Engine::Vec3 GetTeleportPosition(float energy) = 0;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
