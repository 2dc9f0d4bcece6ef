#pragma once
#include "engine/math/Vec3.h"

namespace Ostwick::CameraSystem::Interfaces {

// Where the camera should be and look; an inactive provider leaves the camera where it is.
class ITargetPositionProvider {
 public:
  virtual ~ITargetPositionProvider() = default;
  virtual bool IsActive() const = 0;
  virtual void SetIsActive(bool isActive) = 0;
  virtual Engine::Vec3 TargetPosition() = 0;
};

}  // namespace Ostwick::CameraSystem::Interfaces
