#pragma once
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "game/TeleportSystem/Effects/IProvideRaycastHitList.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Effects {

// Lifts a set of particles together to one world height along a curve over a fixed time of game time (so an ascent
// still running when a charge slows time slows down with it). The events frame each ascent with its own list; the
// particles' bodies and trails are handled by the listeners.
class AscendingParticleEffect : public Engine::Behaviour {
 public:
  using AscendHandler = Engine::Delegate<void(const ParticleList&)>;

  // Height factor over the normalised ascent time 0..1.
  Engine::Curve ascendCurve = Engine::Curve::Linear(0, 0, 1, 1);
  // The height a curve value of 1 stands for, above groundLevelY.
  float ascendHeight = 1.0f;
  // Seconds of game time.
  float ascendDuration = 1.0f;
  // The world height a curve value of 0 stands for.
  float groundLevelY = 0.0f;

  Engine::Event<AscendHandler, AscendingParticleEffect> OnBeforeAscend{this, "OnBeforeAscend"};
  Engine::Event<AscendHandler, AscendingParticleEffect> OnAfterAscend{this, "OnAfterAscend"};

  static void Describe(Engine::Fields<AscendingParticleEffect>& f);

  // Starts one ascent; its first step runs at once. Ascents may overlap on the same particles.
  void AscendParticles(ParticleList ascendingParticles);

  // True while an ascent that has not ended yet holds the particle. The listeners of OnAfterAscend let go only of the
  // particles that no other ascent still lifts.
  bool IsAscending(const Engine::SceneNode& particle) const;

 private:
  class Hold;

  Engine::Routine Ascend(ParticleList particles);

  // Particle and the number of running ascents that hold it.
  std::vector<std::pair<Engine::ObjectId, int>> _holds;
};

}  // namespace Ostwick::TeleportSystem::Effects
