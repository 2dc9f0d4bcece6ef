/*
 * Places a particle burst at the cube when its destruct sequence reports touching the ground. The
 * first landing instantiates the template under the game manager's particle parent, and later
 * landings reuse that copy while it is usable. Without a template nothing is spawned.
 */
#include "game/TeleportSystem/Effects/DisintegratedCubeParticles.h"

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "game/Core/GameManager.h"

namespace Ostwick::TeleportSystem::Effects {

void DisintegratedCubeParticles::Describe(Engine::Fields<DisintegratedCubeParticles>& f) {
  f.Add("particleTemplate", &DisintegratedCubeParticles::particleTemplate)
      .Add("startDestructSequence", &DisintegratedCubeParticles::startDestructSequence);
}

void DisintegratedCubeParticles::OnStart() {
  startDestructSequence->OnTouchGround.Subscribe<&DisintegratedCubeParticles::SpawnParticles>(this);
}

void DisintegratedCubeParticles::OnDestroy() {
  // The sequence may be gone before this component, and its event with it.
  if (startDestructSequence) {
    startDestructSequence->OnTouchGround.Unsubscribe<&DisintegratedCubeParticles::SpawnParticles>(this);
  }
}

void DisintegratedCubeParticles::SpawnParticles() {
  if (!particleTemplate) {
    return;
  }
  const Engine::Vec3 position = node().position();
  Engine::SceneNode* parent = Core::GameManager::I->particlesParent.Get();
  Engine::SceneObject* burst = _burst.Get();
  // A burst already marked for destruction can still be reached through the reference, but reusing
  // it would lose the effect when it goes.
  if (burst == nullptr || burst->destroyRequested()) {
    _burst = &runtime()->Instantiate(*particleTemplate, position, Engine::Quat::Identity(), parent);
    return;
  }
  // Placed first, then restarted, so that it bursts where it now stands.
  Engine::SceneNode& burstNode = burst->node();
  // The parent is set before the pose, so the burst ends up at the cube's position whatever
  // reparenting does to it.
  burstNode.SetParent(parent, true);
  burstNode.SetPositionAndRotation(position, Engine::Quat::Identity());
  burst->SetActive(false);
  burst->SetActive(true);
}

}  // namespace Ostwick::TeleportSystem::Effects
