/*
 * Collects the scene nodes hit by a downward sphere sweep from this object, limited to the layers
 * in the mask.
 */
#include "game/TeleportSystem/Effects/GetAscendingParticlesInRadius.h"

#include "engine/assets/Fields.h"
#include "engine/physics/PhysicsWorld.h"

namespace Ostwick::TeleportSystem::Effects {

void GetAscendingParticlesInRadius::Describe(Engine::Fields<GetAscendingParticlesInRadius>& f) {
  f.Add("ascendRadius", &GetAscendingParticlesInRadius::ascendRadius)
      .Add("ascendingParticleMask", &GetAscendingParticlesInRadius::ascendingParticleMask);
}

ParticleList GetAscendingParticlesInRadius::GetObjectList() {
  const Engine::PhysicsWorld& world = Engine::PhysicsWorld::Of(*runtime());
  world.SphereCastAll(node().position(), ascendRadius, Engine::Vec3::Down(), Engine::PhysicsWorld::Infinity,
                      ascendingParticleMask, _hits);
  // The result is separate from the hit buffer, so a caller may move it away. It has one entry per
  // hit; nodes hit more than once are not merged.
  ParticleList list;
  list.reserve(_hits.size());
  for (const Engine::RaycastHit& hit : _hits) {
    list.emplace_back(hit.node());
  }
  return list;
}

}  // namespace Ostwick::TeleportSystem::Effects
