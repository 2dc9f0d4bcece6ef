#pragma once
#include "engine/math/Vec3.h"
#include "game/TeleportSystem/Previews/PreviewTypeContainer.h"

namespace Ostwick::TeleportSystem::Previews {

// Votes for a look of the landing preview, once per charge frame. The record returned stays valid until the next
// call (it is one of the registry's records).
class IProvidePreviewType {
 public:
  virtual ~IProvidePreviewType() = default;
  virtual const PreviewTypeContainer& GetPreviewType(Engine::Vec3 teleportPosition, bool canTeleport) = 0;
};

}  // namespace Ostwick::TeleportSystem::Previews
