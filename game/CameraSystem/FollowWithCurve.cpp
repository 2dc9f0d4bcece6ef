/*
 * Moves the camera toward its desired position by a step whose length comes from a curve over the
 * remaining distance.
 */
#include "game/CameraSystem/FollowWithCurve.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::CameraSystem {

void FollowWithCurve::Describe(Engine::Fields<FollowWithCurve>& f) {
  f.Add("followCurve", &FollowWithCurve::followCurve)
      .Add("maxDistance", &FollowWithCurve::maxDistance)
      .Add("followSpeed", &FollowWithCurve::followSpeed);
}

Engine::Vec3 FollowWithCurve::GetFollowPosition(Engine::Vec3 currentPosition, Engine::Vec3 desiredPosition,
                                                float timeType) {
  // The negated comparison also catches a NaN limit, so the division below only sees a divisor
  // above 0.
  if (!(maxDistance > 0.0f)) {
    if (!_reported) {
      _reported = true;
      Core::ConfigurationError::Report(*this, "maxDistance must be above 0; the camera snaps to its target");
    }
    return desiredPosition;
  }
  const float r = std::min(Engine::Vec3::Distance(desiredPosition, currentPosition), maxDistance);
  // With maxDistance 4, followSpeed 5, the default curve and 2 units to go, a step of 0.1 s covers
  // 0.5 * 5 * 0.1 = 0.25 units.
  const float s = followCurve.Evaluate(r / maxDistance) * followSpeed * timeType;
  return Engine::Vec3::MoveTowards(currentPosition, desiredPosition, s);
}

}  // namespace Ostwick::CameraSystem
