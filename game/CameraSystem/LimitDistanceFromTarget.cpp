/*
 * Pulls a desired position that lies too far from a target node straight back toward it, and
 * passes other positions through.
 */
#include "game/CameraSystem/LimitDistanceFromTarget.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::CameraSystem {

void LimitDistanceFromTarget::Describe(Engine::Fields<LimitDistanceFromTarget>& f) {
  f.Add("isActive", &LimitDistanceFromTarget::isActive)
      .Add("targetObject", &LimitDistanceFromTarget::targetObject)
      .Add("maxRadius", &LimitDistanceFromTarget::maxRadius);
}

Engine::Vec3 LimitDistanceFromTarget::Constrain(Engine::Vec3 desiredPosition) {
  const Engine::SceneNode* target = targetObject.Get();
  if (target == nullptr) {
    if (!_reported) {
      _reported = true;
      Core::ConfigurationError::Report(*this, "targetObject is not set; the camera is not limited");
    }
    return desiredPosition;
  }
  // A negative radius would make the scale below negative and put the point on the far side of the
  // centre.
  const float radius = std::max(maxRadius, 0.0f);
  const Engine::Vec3 centre = target->position();
  const Engine::Vec3 away = desiredPosition - centre;
  const float r = away.Length();
  // With the radius at least 0, passing this test means r is above 0 and can be divided by.
  if (r > radius + DistanceThreshold) {
    // With radius 10 and a position 20 away, the vector is scaled by 10 / 20 and keeps its
    // direction.
    return centre + away * (radius / r);
  }
  return desiredPosition;
}

}  // namespace Ostwick::CameraSystem
