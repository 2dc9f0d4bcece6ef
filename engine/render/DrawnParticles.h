#pragma once
#include "engine/render/ParticleObject.h"
#include "engine/render/ParticleObjectList.h"

namespace Engine {

// Calls `f(particle, size, colour)` for every particle of a runtime's particle objects drawn as `mode` that has a size
// now: what the batches of both particle looks draw.
template <class F>
void ForEachDrawnParticle(const Runtime* runtime, ParticleObject::RenderMode mode, F&& f) {
  for (const ParticleObject* p : ParticleObjectList::items()) {
    if (p == nullptr || p->runtime() != runtime || p->renderMode != mode) {
      continue;
    }
    for (const ParticleObject::Particle& particle : p->particles()) {
      const float size = p->SizeOf(particle);
      if (size > 0.0f) {
        f(particle, size, p->ColorOf(particle));
      }
    }
  }
}

}  // namespace Engine
