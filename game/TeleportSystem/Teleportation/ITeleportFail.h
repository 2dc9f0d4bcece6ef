#pragma once

namespace Ostwick::TeleportSystem::Teleportation {

// What a refused release does instead of teleporting.
class ITeleportFail {
 public:
  virtual ~ITeleportFail() = default;
  virtual void TeleportFail() = 0;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
