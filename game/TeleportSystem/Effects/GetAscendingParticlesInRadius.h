#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/LayerBits.h"
#include "engine/physics/RaycastHit.h"
#include "game/TeleportSystem/Effects/IProvideRaycastHitList.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Effects {

// The particles within ascendRadius of the vertical half-line running down from this object, however deep: a sphere
// swept straight down without limit.
class GetAscendingParticlesInRadius : public Engine::Behaviour, public IProvideRaycastHitList {
 public:
  float ascendRadius = 5.5f;
  Engine::LayerBits ascendingParticleMask;

  static void Describe(Engine::Fields<GetAscendingParticlesInRadius>& f);

  // In the order the query reports them.
  ParticleList GetObjectList() override;

 private:
  std::vector<Engine::RaycastHit> _hits;
};

}  // namespace Ostwick::TeleportSystem::Effects
