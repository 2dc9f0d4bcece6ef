#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/TeleportSystem/Effects/AscendingParticleEffect.h"

namespace Ostwick::TeleportSystem::Effects {

// A companion of the AscendingParticleEffect on its object that does something to each particle as an ascent starts
// and as it ends. At the end it lets go only of the particles that no other ascent still lifts, so that overlapping
// ascents hand a particle back once, when the last of them is over.
class AscentListener : public Engine::Behaviour {
 protected:
  void OnStart() override;
  void OnDestroy() override;

  virtual void Rise(const Engine::SceneNode& particle) = 0;
  virtual void Land(const Engine::SceneNode& particle) = 0;

  void RiseAll(const ParticleList& particles);
  void LandAll(const ParticleList& particles);

 private:
  Engine::Ref<AscendingParticleEffect> _ascendingParticleEffect;
};

}  // namespace Ostwick::TeleportSystem::Effects
