#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/TeleportSystem/Previews/IProvidePreviewType.h"

namespace Ostwick::TeleportSystem::Teleportation {
class TeleportManager;
}

namespace Ostwick::TeleportSystem::Previews {

// Votes negative while the charge is still too short to teleport: the exact complement of the minimum-charge law,
// so the look turns positive in the frame the teleport becomes allowed.
class NegativePreviewOnLowEnergy : public Engine::Behaviour, public IProvidePreviewType {
 public:
  const PreviewTypeContainer& GetPreviewType(Engine::Vec3 teleportPosition, bool canTeleport) override;

 protected:
  void OnStart() override;

 private:
  Engine::Ref<Teleportation::TeleportManager> _teleportManager;
  bool _reportedNoRegistry = false;
};

}  // namespace Ostwick::TeleportSystem::Previews
