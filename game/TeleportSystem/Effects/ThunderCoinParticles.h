#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/Collectables/StandardCollectable.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::TeleportSystem::Effects {

// The burst where a coin was collected, under the game's particle parent; it lives and ends by itself.
class ThunderCoinParticles : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::ObjectTemplate> particleTemplate;

  static void Describe(Engine::Fields<ThunderCoinParticles>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void SpawnParticles();

  Engine::Ref<Collectables::StandardCollectable> _standardCollectable;
};

}  // namespace Ostwick::TeleportSystem::Effects
