/*
 * Rebuilds the body's rotation in every fixed step from its current yaw plus that step's turn,
 * which drops any pitch or roll it has picked up.
 */
#include "game/Obstacles/FanObject.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::Obstacles {

void FanObject::Describe(Engine::Fields<FanObject>& f) {
  f.Add("rotationSpeed", &FanObject::rotationSpeed);
}

void FanObject::OnStart() {
  _rb = sceneObject().GetComponent<Engine::RigidBody>();
  if (!_rb) {
    Core::ConfigurationError::Report(*this, "needs a RigidBody on its object; the fan does not turn");
  }
}

void FanObject::OnFixedStep() {
  if (!_rb) {
    return;
  }
  // At 90 degrees per second and a step of 0.02 s, a yaw of 359.5 becomes 361.3, which fmod wraps
  // to 1.3.
  const float y = _rb->rotation().ToEuler().y + rotationSpeed * clock().fixedDeltaTime();
  _rb->SetRotation(Engine::Quat::Euler(0.0f, std::fmod(y, 360.0f), 0.0f));
}

}  // namespace Ostwick::Obstacles
