#pragma once

namespace Ostwick::TeleportSystem::Teleportation {

// A rule that may hold the charge back for a frame; the manager asks every one on its object.
class ICanCharge {
 public:
  virtual ~ICanCharge() = default;
  virtual bool CanCharge() = 0;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
