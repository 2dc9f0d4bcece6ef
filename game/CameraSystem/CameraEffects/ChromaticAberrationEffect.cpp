/*
 * Drives a volume's colour fringes from the teleport manager's charge events. A charge start
 * switches the volume on, each energy report sets the intensity, and a release clears it and
 * switches the volume off. The handlers are subscribed even when no volume was found, and then do
 * nothing.
 */
#include "game/CameraSystem/CameraEffects/ChromaticAberrationEffect.h"

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "game/Core/ConfigurationError.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::CameraSystem::CameraEffects {

using TeleportSystem::Teleportation::TeleportManager;

void ChromaticAberrationEffect::Describe(Engine::Fields<ChromaticAberrationEffect>& f) {
  f.Add("maxIntensity", &ChromaticAberrationEffect::maxIntensity);
}

void ChromaticAberrationEffect::OnStart() {
  _postProcessVolume = sceneObject().GetComponent<Engine::PostProcessVolume>();
  if (_postProcessVolume) {
    // Points into the volume's own profile, so the handlers test the volume before they use it.
    _chromaticAberration = &_postProcessVolume->profile.chromaticAberration;
  } else {
    Core::ConfigurationError::Report(*this, "no PostProcessVolume on the object; charging shows no colour fringes");
  }
  TeleportManager& manager = *TeleportManager::I;
  manager.OnChargeStart.Subscribe<&ChromaticAberrationEffect::Activate>(this);
  manager.OnChargeWithEnergy.Subscribe<&ChromaticAberrationEffect::AdjustIntensity>(this);
  manager.OnRelease.Subscribe<&ChromaticAberrationEffect::Deactivate>(this);
}

void ChromaticAberrationEffect::OnDestroy() {
  // The manager may be gone before this effect is destroyed; there is nothing left to unsubscribe
  // from then.
  if (TeleportManager* manager = TeleportManager::I.Get()) {
    manager->OnChargeStart.Unsubscribe<&ChromaticAberrationEffect::Activate>(this);
    manager->OnChargeWithEnergy.Unsubscribe<&ChromaticAberrationEffect::AdjustIntensity>(this);
    manager->OnRelease.Unsubscribe<&ChromaticAberrationEffect::Deactivate>(this);
  }
}

void ChromaticAberrationEffect::Activate() {
  if (Engine::PostProcessVolume* volume = _postProcessVolume.Get()) {
    volume->SetEnabled(true);
  }
}

void ChromaticAberrationEffect::AdjustIntensity(float currentEnergy) {
  if (_postProcessVolume) {
    // Proportional to the energy and not clamped here: with a maxIntensity of 0.8, an energy of
    // 0.5 gives 0.4.
    _chromaticAberration->intensity = maxIntensity * currentEnergy;
  }
}

void ChromaticAberrationEffect::Deactivate() {
  if (Engine::PostProcessVolume* volume = _postProcessVolume.Get()) {
    // Cleared so that the next charge does not open with the last one's fringes before its first
    // energy report.
    _chromaticAberration->intensity = 0.0f;
    volume->SetEnabled(false);
  }
}

}  // namespace Ostwick::CameraSystem::CameraEffects
