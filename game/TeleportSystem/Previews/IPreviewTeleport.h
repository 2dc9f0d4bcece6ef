#pragma once
#include "engine/math/Vec3.h"

namespace Ostwick::TeleportSystem::Previews {

// Shows the landing point while charging, in the look of the verdict.
class IPreviewTeleport {
 public:
  virtual ~IPreviewTeleport() = default;
  virtual void PreviewOnCharge(Engine::Vec3 teleportPosition, bool canTeleport) = 0;
  virtual void PreviewOnRelease(float energy) = 0;
};

}  // namespace Ostwick::TeleportSystem::Previews
