/*
 * Passes charge and release calls to the preview found at start and then to the event subscribers;
 * the charge start goes to subscribers alone.
 */
#include "game/TeleportSystem/Previews/PreviewManager.h"

#include "engine/core/SceneObject.h"

namespace Ostwick::TeleportSystem::Previews {

void PreviewManager::OnStart() {
  _previewTeleport = sceneObject().GetComponent<IPreviewTeleport>();
}

void PreviewManager::PreviewOnChargeStart() {
  OnPreviewChargeStart.Raise();
}

// Subscribers get the position but not the verdict, and run after the attached preview.
void PreviewManager::PreviewOnCharge(Engine::Vec3 teleportPosition, bool canTeleport) {
  if (IPreviewTeleport* preview = _previewTeleport.Get()) {
    preview->PreviewOnCharge(teleportPosition, canTeleport);
  }
  OnPreviewCharge.Raise(teleportPosition);
}

void PreviewManager::PreviewOnRelease(float energy) {
  if (IPreviewTeleport* preview = _previewTeleport.Get()) {
    preview->PreviewOnRelease(energy);
  }
  OnPreviewRelease.Raise();
}

}  // namespace Ostwick::TeleportSystem::Previews
