/*
 * Lets a caller obtain a rotation, as a quaternion, without knowing its source.
 */
#pragma once
#include "engine/math/Quat.h"

namespace Ostwick::CameraSystem::Interfaces {

class IRotationProvider {
 public:
  virtual ~IRotationProvider() = default;
  virtual Engine::Quat GetRotation() = 0;
};

}  // namespace Ostwick::CameraSystem::Interfaces
