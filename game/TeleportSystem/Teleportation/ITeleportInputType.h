#pragma once
#include "engine/math/Vec3.h"

namespace Ostwick::TeleportSystem::Teleportation {

// The direction the player asks for: x to the right, y straight ahead. Only the direction is used.
class ITeleportInputType {
 public:
  virtual ~ITeleportInputType() = default;
  virtual Engine::Vec3 GetInput() = 0;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
