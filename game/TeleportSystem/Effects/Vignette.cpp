/*
 * Shows the overlay from the teleport manager's charge start until its release, by subscribing to
 * both events for as long as this component lives.
 */
#include "game/TeleportSystem/Effects/Vignette.h"

#include "engine/assets/Fields.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::TeleportSystem::Effects {

using Teleportation::TeleportManager;

void Vignette::Describe(Engine::Fields<Vignette>& f) {
  f.Add("vignette", &Vignette::vignette);
}

void Vignette::OnStart() {
  // The manager must already be set when this starts.
  TeleportManager& manager = *TeleportManager::I;
  manager.OnChargeStart.Subscribe<&Vignette::ActivateVignette>(this);
  manager.OnRelease.Subscribe<&Vignette::DeactivateVignette>(this);
}

void Vignette::OnDestroy() {
  // At teardown the manager may be gone first; there is then nothing to unsubscribe from.
  if (TeleportManager* manager = TeleportManager::I.Get()) {
    manager->OnChargeStart.Unsubscribe<&Vignette::ActivateVignette>(this);
    manager->OnRelease.Unsubscribe<&Vignette::DeactivateVignette>(this);
  }
}

void Vignette::ChangeVignetteActivation(bool isActive) {
  vignette->SetActive(isActive);
}

}  // namespace Ostwick::TeleportSystem::Effects
