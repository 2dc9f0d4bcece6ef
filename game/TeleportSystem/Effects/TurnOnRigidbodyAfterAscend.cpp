/*
 * Stops a particle's physics as it rises and restores it as it lands, switching body and custom
 * gravity together.
 */
#include "game/TeleportSystem/Effects/TurnOnRigidbodyAfterAscend.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/CustomPhysics/CustomGravity.h"

namespace Ostwick::TeleportSystem::Effects {

void TurnOnRigidbodyAfterAscend::SetFree(const Engine::SceneNode& particle, bool free) {
  const Engine::SceneObject& o = particle.sceneObject();
  if (auto* rb = o.GetComponent<Engine::RigidBody>()) {
    free ? rb->WakeUp() : rb->Sleep();
  }
  // Looked up apart from the body: a particle may carry either component, both or neither.
  if (auto* gravity = o.GetComponent<CustomPhysics::CustomGravity>()) {
    gravity->SetGravityOn(free);
  }
}

}  // namespace Ostwick::TeleportSystem::Effects
