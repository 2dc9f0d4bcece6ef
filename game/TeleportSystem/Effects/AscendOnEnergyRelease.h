#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/TeleportSystem/Effects/AscendingParticleEffect.h"
#include "game/TeleportSystem/Effects/IProvideRaycastHitList.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Teleportation {
class TeleportManager;
}

namespace Ostwick::TeleportSystem::Effects {

// At every release of the finger (a teleport or a refused one) the particles around this object rise.
class AscendOnEnergyRelease : public Engine::Behaviour {
 public:
  static void Describe(Engine::Fields<AscendOnEnergyRelease>&) {}

  // Nothing rises (and no ascent event is raised) when no particle is found.
  void AscendParticles();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Engine::Ref<IProvideRaycastHitList> _hitList;
  Engine::Ref<AscendingParticleEffect> _ascendingParticleEffect;
  Engine::Ref<Teleportation::TeleportManager> _teleportManager;
};

}  // namespace Ostwick::TeleportSystem::Effects
