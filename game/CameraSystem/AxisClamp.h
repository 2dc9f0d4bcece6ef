#pragma once
#include "game/CameraSystem/CameraConstraint.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {

// Per-axis bounds on the camera's desired position; each bound applies only when its switch is set, and on an axis
// the upper bound is applied after the lower one, so an upper bound below the lower one wins.
class AxisClamp : public CameraConstraint {
 public:
  // X Axis
  bool setMinX = false;
  float minX = 0.0f;
  bool setMaxX = false;
  float maxX = 0.0f;
  // Y Axis
  bool setMinY = false;
  float minY = 0.0f;
  bool setMaxY = false;
  float maxY = 0.0f;
  // Z Axis
  bool setMinZ = false;
  float minZ = 0.0f;
  bool setMaxZ = false;
  float maxZ = 0.0f;

  static void Describe(Engine::Fields<AxisClamp>& f);

  Engine::Vec3 GetClampedPosition(Engine::Vec3 desiredPosition) { return Apply(desiredPosition); }

 protected:
  Engine::Vec3 Constrain(Engine::Vec3 desiredPosition) override;
};

// Bounds the camera's desired position on each axis: the lane's sides, a floor, an end.
class ClampCameraAxis : public AxisClamp {
 public:
  static void Describe(Engine::Fields<ClampCameraAxis>& f);
};

// The same bounds on the same desired position (the look-at point included), under a second name.
class ClampRotationAngle : public AxisClamp {
 public:
  static void Describe(Engine::Fields<ClampRotationAngle>& f);
};

}  // namespace Ostwick::CameraSystem
