/*
 * Compares the manager's charge time with its threshold on each call and picks the matching record
 * from PreviewTypeContainers; the landing point and the verdict passed in play no part.
 */
#include "game/TeleportSystem/Previews/NegativePreviewOnLowEnergy.h"

#include "game/Core/ConfigurationError.h"
#include "game/TeleportSystem/Previews/PreviewTypeContainers.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::TeleportSystem::Previews {

void NegativePreviewOnLowEnergy::OnStart() {
  _teleportManager = Teleportation::TeleportManager::I;
  if (!_teleportManager) {
    Core::ConfigurationError::Report(*this, "no TeleportManager in the scene; the vote is always positive");
  }
}

const PreviewTypeContainer& NegativePreviewOnLowEnergy::GetPreviewType(Engine::Vec3 /*teleportPosition*/,
                                                                       bool /*canTeleport*/) {
  const Teleportation::TeleportManager* manager = _teleportManager.Get();
  // The comparison is strict: with a threshold of 0.5, a charge of 0.4 votes negative and one of
  // exactly 0.5 votes positive. Without a manager it is false.
  const bool tooShort = manager != nullptr && manager->currentEnergyTime < manager->thresholdEnergyTime;
  return PreviewTypeContainers::Find(tooShort ? PreviewTypes::Negative : PreviewTypes::Positive, *this,
                                     _reportedNoRegistry);
}

}  // namespace Ostwick::TeleportSystem::Previews
