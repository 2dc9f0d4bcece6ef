#include "game/CameraSystem/FollowSmoothly.h"

#include "engine/assets/Fields.h"

namespace Ostwick::CameraSystem {

void FollowSmoothly::Describe(Engine::Fields<FollowSmoothly>& f) {
  f.Add("smoothingSpeed", &FollowSmoothly::smoothingSpeed);
}

Engine::Vec3 FollowSmoothly::GetFollowPosition(Engine::Vec3 currentPosition, Engine::Vec3 desiredPosition,
                                               float timeType) {
  const float k = smoothingSpeed * timeType;
  // Lerp clamps the fraction to [0, 1]; a step that covers it all lands exactly, without rounding short.
  return k >= 1.0f ? desiredPosition : Engine::Vec3::Lerp(currentPosition, desiredPosition, k);
}

}  // namespace Ostwick::CameraSystem
