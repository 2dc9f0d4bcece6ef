/*
 * Turns the object's RigidBody kinematic on each enable, so that forces do not move it, and
 * reports a missing body.
 */
#include "game/Utilities/SleepRigidbodyOnStart.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::Utilities {

void SleepRigidbodyOnStart::OnEnable() {
  if (auto* rb = sceneObject().GetComponent<Engine::RigidBody>()) {
    rb->SetKinematic(true);
  } else {
    Core::ConfigurationError::Report(*this, "no RigidBody on the object to hold still");
  }
}

}  // namespace Ostwick::Utilities
