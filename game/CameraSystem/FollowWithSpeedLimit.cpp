/*
 * Steps the camera toward its desired position at a fixed top speed, keeping no state between
 * calls.
 */
#include "game/CameraSystem/FollowWithSpeedLimit.h"

#include "engine/assets/Fields.h"

namespace Ostwick::CameraSystem {

void FollowWithSpeedLimit::Describe(Engine::Fields<FollowWithSpeedLimit>& f) {
  f.Add("maxSpeed", &FollowWithSpeedLimit::maxSpeed);
}

Engine::Vec3 FollowWithSpeedLimit::GetFollowPosition(Engine::Vec3 currentPosition, Engine::Vec3 desiredPosition,
                                                     float timeType) {
  // At the default speed a step of 0.5 s covers at most 8 * 0.5 = 4 units.
  return Engine::Vec3::MoveTowards(currentPosition, desiredPosition, maxSpeed * timeType);
}

}  // namespace Ostwick::CameraSystem
