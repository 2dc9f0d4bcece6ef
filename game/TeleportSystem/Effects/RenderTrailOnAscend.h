#pragma once
#include "game/TeleportSystem/Effects/AscentListener.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Effects {

// The particles draw trails while they rise.
class RenderTrailOnAscend : public AscentListener {
 public:
  static void Describe(Engine::Fields<RenderTrailOnAscend>&) {}

  void StartEmittingTrail(const ParticleList& particles) { RiseAll(particles); }
  // Leaves on the trails of particles that another ascent still lifts.
  void StopEmittingTrail(const ParticleList& particles) { LandAll(particles); }

 protected:
  void Rise(const Engine::SceneNode& particle) override { SetEmitting(particle, true); }
  void Land(const Engine::SceneNode& particle) override { SetEmitting(particle, false); }

 private:
  static void SetEmitting(const Engine::SceneNode& particle, bool emitting);
};

}  // namespace Ostwick::TeleportSystem::Effects
