/*
 * Moves a list of particles to a shared height frame by frame, in one routine per ascent. While it
 * runs, an ascent holds its particles through a scoped object that keeps a count per particle id.
 * Overlapping ascents share these counts, which is how a listener can tell whether a particle is
 * still being lifted.
 */
#include "game/TeleportSystem/Effects/AscendingParticleEffect.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"

namespace Ostwick::TeleportSystem::Effects {

void AscendingParticleEffect::Describe(Engine::Fields<AscendingParticleEffect>& f) {
  f.Add("ascendCurve", &AscendingParticleEffect::ascendCurve)
      .Add("ascendHeight", &AscendingParticleEffect::ascendHeight)
      .Add("ascendDuration", &AscendingParticleEffect::ascendDuration)
      .Add("groundLevelY", &AscendingParticleEffect::groundLevelY);
}

// An ascent's claim on its particles, from its start until it ends (or is stopped with its object).
class AscendingParticleEffect::Hold {
 public:
  // A particle listed twice is counted twice, and the destructor walks the same list, so the
  // counts balance. The list is kept by reference and must stay unchanged while the hold exists.
  Hold(AscendingParticleEffect& effect, const ParticleList& particles) : _effect(effect), _particles(particles) {
    for (const Engine::Ref<Engine::SceneNode>& p : _particles) {
      auto& holds = _effect._holds;
      auto it = std::find_if(holds.begin(), holds.end(), [&](const auto& h) { return h.first == p.id(); });
      if (it == holds.end()) {
        holds.emplace_back(p.id(), 1);
      } else {
        ++it->second;
      }
    }
  }
  ~Hold() {
    auto& holds = _effect._holds;
    for (const Engine::Ref<Engine::SceneNode>& p : _particles) {
      auto it = std::find_if(holds.begin(), holds.end(), [&](const auto& h) { return h.first == p.id(); });
      // An entry goes when its count reaches 0; the last entry fills the gap, as order does not
      // matter. Two ascents on one particle count 2, then 1, then none.
      if (it != holds.end() && --it->second == 0) {
        *it = holds.back();
        holds.pop_back();
      }
    }
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  AscendingParticleEffect& _effect;
  const ParticleList& _particles;
};

bool AscendingParticleEffect::IsAscending(const Engine::SceneNode& particle) const {
  const Engine::ObjectId id = particle.id();
  return std::any_of(_holds.begin(), _holds.end(), [&](const auto& h) { return h.first == id; });
}

void AscendingParticleEffect::AscendParticles(ParticleList ascendingParticles) {
  StartRoutine(Ascend(std::move(ascendingParticles)));
}

Engine::Routine AscendingParticleEffect::Ascend(ParticleList particles) {
  {
    // The inner scope ends the hold before OnAfterAscend is raised, so that IsAscending then
    // reports only other ascents.
    const Hold hold(*this, particles);
    OnBeforeAscend.Raise(particles);
    float t = 0.0f;
    while (t < ascendDuration) {
      t = std::min(t + clock().deltaTime(), ascendDuration);
      // With ground level 0, height 2 and a curve value of 0.25, y is 0.5.
      const float y = groundLevelY + ascendCurve.Evaluate(t / ascendDuration) * ascendHeight;
      for (const Engine::Ref<Engine::SceneNode>& p : particles) {
        if (Engine::SceneNode* n = p.Get()) {
          const Engine::Vec3 at = n->position();
          n->SetPosition({at.x, y, at.z});
        }
      }
      co_await Engine::WaitFrame{};
    }
  }
  OnAfterAscend.Raise(particles);
}

}  // namespace Ostwick::TeleportSystem::Effects
