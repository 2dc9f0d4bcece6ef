/*
 * Lets a caller obtain a position without knowing how it is found.
 */
#pragma once
#include "engine/math/Vec3.h"

namespace Ostwick::CameraSystem::Interfaces {

class IPositionProvider {
 public:
  virtual ~IPositionProvider() = default;
  virtual Engine::Vec3 GetPosition() = 0;
};

}  // namespace Ostwick::CameraSystem::Interfaces
