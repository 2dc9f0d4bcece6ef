/*
 * Spawns a particle burst where the coin stands whenever the StandardCollectable on the same
 * object raises OnCollect. The component is looked up once at start and the same reference serves
 * to unsubscribe; without it no burst is spawned.
 */
#include "game/TeleportSystem/Effects/ThunderCoinParticles.h"

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "game/Core/GameManager.h"

namespace Ostwick::TeleportSystem::Effects {

void ThunderCoinParticles::Describe(Engine::Fields<ThunderCoinParticles>& f) {
  f.Add("particleTemplate", &ThunderCoinParticles::particleTemplate);
}

void ThunderCoinParticles::OnStart() {
  _standardCollectable = sceneObject().GetComponent<Collectables::StandardCollectable>();
  if (Collectables::StandardCollectable* coin = _standardCollectable.Get()) {
    coin->OnCollect.Subscribe<&ThunderCoinParticles::SpawnParticles>(this);
  }
}

void ThunderCoinParticles::OnDestroy() {
  if (Collectables::StandardCollectable* coin = _standardCollectable.Get()) {
    coin->OnCollect.Unsubscribe<&ThunderCoinParticles::SpawnParticles>(this);
  }
}

void ThunderCoinParticles::SpawnParticles() {
  if (const Engine::ObjectTemplate* burst = particleTemplate.Get()) {
    // Parented to the shared node rather than to this one, so the burst does not hang on the
    // coin's own object.
    runtime()->Instantiate(*burst, node().position(), Engine::Quat::Identity(),
                           Core::GameManager::I->particlesParent.Get());
  }
}

}  // namespace Ostwick::TeleportSystem::Effects
