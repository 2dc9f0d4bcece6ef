/*
 * Blends the last look point toward the new one by a share that grows with the step time, or
 * returns the new point when smoothing is off.
 */
#include "game/CameraSystem/RotateSmoothly.h"

#include "engine/assets/Fields.h"

namespace Ostwick::CameraSystem {

void RotateSmoothly::Describe(Engine::Fields<RotateSmoothly>& f) {
  f.Add("isActive", &RotateSmoothly::isActive)
      .Add("smoothingSpeed", &RotateSmoothly::smoothingSpeed)
      .Add("forceTeleportOnTargetChange", &RotateSmoothly::forceTeleportOnTargetChange);
}

Engine::Vec3 RotateSmoothly::GetFollowRotation(Engine::Vec3 lastDesiredPosition, Engine::Vec3 desiredPosition,
                                               float timeType) {
  if (!isActive || forceTeleportOnTargetChange) {
    return desiredPosition;
  }
  const Engine::Vec3 p = node().position();
  const Engine::Vec3 a = Engine::Vec3::MoveTowards(p, lastDesiredPosition, 1.0f);
  const Engine::Vec3 b = Engine::Vec3::MoveTowards(p, desiredPosition, 1.0f);
  // At speed 8 a step of 0.025 s goes 8 * 0.025 = 0.2 of the way from a to b.
  return Engine::Vec3::Lerp(a, b, smoothingSpeed * timeType);
}

}  // namespace Ostwick::CameraSystem
