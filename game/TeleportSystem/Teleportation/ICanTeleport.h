#pragma once
#include "engine/math/Vec3.h"

namespace Ostwick::TeleportSystem::Teleportation {

// A rule that may refuse a landing; the manager asks every one on its object, in component order.
class ICanTeleport {
 public:
  virtual ~ICanTeleport() = default;
  virtual bool CanTeleport(Engine::Vec3 teleportPosition, float energy) = 0;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
