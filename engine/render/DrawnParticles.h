#pragma once
#include "engine/render/ParticleObject.h"
#include "engine/render/ParticleObjectList.h"

namespace Engine {

// Calls `f(particle, look, size, colour)` for every particle of a runtime's particle objects drawn as `mode` that has a
// size now: what the batches of both render modes draw.
template <class F>
void ForEachDrawnParticle(const Runtime* runtime, ParticleObject::RenderMode mode, F&& f) {
  const std::vector<ParticleObject*>& items = ParticleObjectList::items();
  const std::vector<const Runtime*>& runtimes = ParticleObjectList::runtimes();
  for (std::size_t at = 0; at < items.size(); ++at) {
    const ParticleObject* p = items[at];
    if (p == nullptr || runtimes[at] != runtime || p->renderMode != mode) {
      continue;
    }
    const std::span<const Particle> particles = p->particles();
    const std::span<const ParticleLook> looks = p->looks();
    for (std::size_t i = 0; i < particles.size(); ++i) {
      const float size = p->SizeOf(particles[i], looks[i]);
      if (size > 0.0f) {
        f(particles[i], looks[i], size, p->ColorOf(particles[i]));
      }
    }
  }
}

}  // namespace Engine
