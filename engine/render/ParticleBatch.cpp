/*
 * Refills the instance array on each Build, flattening the position, size and colour handed over
 * for each billboard particle into plain floats.
 */
#include "engine/render/ParticleBatch.h"

#include "engine/render/DrawnParticles.h"

namespace Engine {

void ParticleBatch::Build(const Runtime* runtime) {
  _instances.clear();
  ForEachDrawnParticle(
      runtime, ParticleObject::RenderMode::Billboard,
      [this](const Particle& particle, const ParticleLook&, float size, ColorRGBA c) {
        _instances.push_back(
            {{particle.position.x, particle.position.y, particle.position.z}, size, {c.r, c.g, c.b, c.a}});
      });
}

}  // namespace Engine
