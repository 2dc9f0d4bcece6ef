/*
 * Passes the start and end of each ascent on to a subclass, one particle at a time. It subscribes
 * to the effect on its own object and skips particles that no longer exist.
 */
#include "game/TeleportSystem/Effects/AscentListener.h"

#include "engine/core/SceneObject.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::TeleportSystem::Effects {

void AscentListener::OnStart() {
  _ascendingParticleEffect = sceneObject().GetComponent<AscendingParticleEffect>();
  if (AscendingParticleEffect* effect = _ascendingParticleEffect.Get()) {
    effect->OnBeforeAscend.Subscribe<&AscentListener::RiseAll>(this);
    effect->OnAfterAscend.Subscribe<&AscentListener::LandAll>(this);
  } else {
    Core::ConfigurationError::Report(*this, "no AscendingParticleEffect on the object; it does nothing");
  }
}

void AscentListener::OnDestroy() {
  if (AscendingParticleEffect* effect = _ascendingParticleEffect.Get()) {
    effect->OnBeforeAscend.Unsubscribe<&AscentListener::RiseAll>(this);
    effect->OnAfterAscend.Unsubscribe<&AscentListener::LandAll>(this);
  }
}

// Not filtered as LandAll is: a particle caught by two overlapping ascents gets Rise twice but
// Land once, so Rise must bear repeating.
void AscentListener::RiseAll(const ParticleList& particles) {
  for (const Engine::Ref<Engine::SceneNode>& p : particles) {
    if (const Engine::SceneNode* n = p.Get()) {
      Rise(*n);
    }
  }
}

void AscentListener::LandAll(const ParticleList& particles) {
  const AscendingParticleEffect* effect = _ascendingParticleEffect.Get();
  for (const Engine::Ref<Engine::SceneNode>& p : particles) {
    // The finished ascent has already dropped its hold, so a remaining one belongs to another
    // ascent. If the effect itself is gone, every particle still existing lands.
    if (const Engine::SceneNode* n = p.Get(); n != nullptr && (effect == nullptr || !effect->IsAscending(*n))) {
      Land(*n);
    }
  }
}

}  // namespace Ostwick::TeleportSystem::Effects
