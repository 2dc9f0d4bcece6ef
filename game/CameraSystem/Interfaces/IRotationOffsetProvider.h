#pragma once
#include "engine/math/Vec3.h"

namespace Ostwick::CameraSystem::Interfaces {

// An offset in Euler degrees, added to the look rotation.
class IRotationOffsetProvider {
 public:
  virtual ~IRotationOffsetProvider() = default;
  virtual Engine::Vec3 GetRotationOffset() = 0;
};

}  // namespace Ostwick::CameraSystem::Interfaces
