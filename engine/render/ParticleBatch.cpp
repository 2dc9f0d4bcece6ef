#include "engine/render/ParticleBatch.h"

#include "engine/render/ComponentList.h"
#include "engine/render/ParticleObject.h"

namespace Engine {

void ParticleBatch::Build(const Runtime* runtime) {
  _instances.clear();
  for (const ParticleObject* p : ComponentList<ParticleObject>::items()) {
    if (p->runtime() != runtime || p->renderMode != ParticleObject::RenderMode::Billboard) {
      continue;
    }
    for (const ParticleObject::Particle& particle : p->particles()) {
      const float size = p->SizeOf(particle);
      if (size <= 0.0f) {
        continue;
      }
      const ColorRGBA c = p->ColorOf(particle);
      _instances.push_back(
          {{particle.position.x, particle.position.y, particle.position.z}, size, {c.r, c.g, c.b, c.a}});
    }
  }
}

}  // namespace Engine
