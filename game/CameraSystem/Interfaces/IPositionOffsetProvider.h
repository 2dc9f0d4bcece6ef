/*
 * Lets a caller obtain a position offset without knowing which component computes it.
 */
#pragma once
#include "engine/math/Vec3.h"

namespace Ostwick::CameraSystem::Interfaces {

class IPositionOffsetProvider {
 public:
  virtual ~IPositionOffsetProvider() = default;
  virtual Engine::Vec3 GetPositionOffset() = 0;
};

}  // namespace Ostwick::CameraSystem::Interfaces
