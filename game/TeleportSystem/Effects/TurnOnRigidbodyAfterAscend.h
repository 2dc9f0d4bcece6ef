#pragma once
#include "game/TeleportSystem/Effects/AscentListener.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Effects {

// Holds the particles' bodies asleep and weightless while they rise, and lets them fall afterwards.
class TurnOnRigidbodyAfterAscend : public AscentListener {
 public:
  static void Describe(Engine::Fields<TurnOnRigidbodyAfterAscend>&) {}

  void TurnOffRigidbody(const ParticleList& particles) { RiseAll(particles); }
  // Releases only the particles that no other ascent still lifts: released early, a particle would gather speed
  // falling while the other ascent holds its height, and drop with it at the end.
  void TurnOnRigidbody(const ParticleList& particles) { LandAll(particles); }

 protected:
  void Rise(const Engine::SceneNode& particle) override { SetFree(particle, false); }
  void Land(const Engine::SceneNode& particle) override { SetFree(particle, true); }

 private:
  static void SetFree(const Engine::SceneNode& particle, bool free);
};

}  // namespace Ostwick::TeleportSystem::Effects
