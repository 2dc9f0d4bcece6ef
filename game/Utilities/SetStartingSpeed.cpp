/*
 * Sets the body's velocity once, at creation, and reports a configuration error when the object
 * has no RigidBody.
 */
#include "game/Utilities/SetStartingSpeed.h"

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::Utilities {

void SetStartingSpeed::Describe(Engine::Fields<SetStartingSpeed>& f) {
  f.Add("velocity", &SetStartingSpeed::velocity).Add("teleport", &SetStartingSpeed::teleport);
}

void SetStartingSpeed::OnCreate() {
  _rb = sceneObject().GetComponent<Engine::RigidBody>();
  if (!_rb) {
    Core::ConfigurationError::Report(*this, "no RigidBody on the object to set going");
    return;
  }
  _rb->SetVelocity(velocity);
}

void SetStartingSpeed::Teleport() {
  // An offset from the current position, not a target: from x = 3, an offset of 2 leads to x = 5.
  _rb->MovePosition(_rb->position() + teleport);
}

}  // namespace Ostwick::Utilities
