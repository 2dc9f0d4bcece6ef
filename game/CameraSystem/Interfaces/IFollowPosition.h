#pragma once
#include "engine/math/Vec3.h"

namespace Ostwick::CameraSystem::Interfaces {

// How far the camera moves toward its desired position in one step of timeType seconds.
class IFollowPosition {
 public:
  virtual ~IFollowPosition() = default;
  virtual Engine::Vec3 GetFollowPosition(Engine::Vec3 currentPosition, Engine::Vec3 desiredPosition,
                                         float timeType) = 0;
};

}  // namespace Ostwick::CameraSystem::Interfaces
