/*
 * Separates the way the camera is placed from its caller; implementations act on the node passed
 * by mutable reference.
 */
#pragma once
#include "engine/core/SceneNode.h"
#include "engine/math/Vec3.h"

namespace Ostwick::CameraSystem::Interfaces {

class ICameraType {
 public:
  virtual ~ICameraType() = default;
  virtual void MoveOrRotateCamera(Engine::SceneNode& cameraTransform, Engine::Vec3 desiredPosition) = 0;
};

}  // namespace Ostwick::CameraSystem::Interfaces
