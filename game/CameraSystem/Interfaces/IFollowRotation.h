#pragma once
#include "engine/math/Vec3.h"

namespace Ostwick::CameraSystem::Interfaces {

// The point to look at in this step, blended from the one looked at last.
class IFollowRotation {
 public:
  virtual ~IFollowRotation() = default;
  virtual Engine::Vec3 GetFollowRotation(Engine::Vec3 lastDesiredPosition, Engine::Vec3 desiredPosition,
                                         float timeType) = 0;
};

}  // namespace Ostwick::CameraSystem::Interfaces
