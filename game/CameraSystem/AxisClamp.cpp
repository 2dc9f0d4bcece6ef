/*
 * Bounds a camera position one axis at a time, and lists the switches and limits by name once for
 * both concrete clamps. Positions arrive through the base class's Apply, which calls Constrain
 * only while isActive is set.
 */
#include "game/CameraSystem/AxisClamp.h"

#include <algorithm>

#include "engine/assets/Fields.h"

namespace Ostwick::CameraSystem {

void AxisClamp::Describe(Engine::Fields<AxisClamp>& f) {
  f.Add("isActive", &AxisClamp::isActive)
      .Add("setMinX", &AxisClamp::setMinX)
      .Add("minX", &AxisClamp::minX)
      .Add("setMaxX", &AxisClamp::setMaxX)
      .Add("maxX", &AxisClamp::maxX)
      .Add("setMinY", &AxisClamp::setMinY)
      .Add("minY", &AxisClamp::minY)
      .Add("setMaxY", &AxisClamp::setMaxY)
      .Add("maxY", &AxisClamp::maxY)
      .Add("setMinZ", &AxisClamp::setMinZ)
      .Add("minZ", &AxisClamp::minZ)
      .Add("setMaxZ", &AxisClamp::setMaxZ)
      .Add("maxZ", &AxisClamp::maxZ);
}

void ClampCameraAxis::Describe(Engine::Fields<ClampCameraAxis>& f) {
  f.Inherit<AxisClamp>();
}

void ClampRotationAngle::Describe(Engine::Fields<ClampRotationAngle>& f) {
  f.Inherit<AxisClamp>();
}

Engine::Vec3 AxisClamp::Constrain(Engine::Vec3 p) {
  // All four arrays run in x, y, z order, so index a picks the same axis in each of them and in p.
  const bool setMin[3] = {setMinX, setMinY, setMinZ};
  const float min[3] = {minX, minY, minZ};
  const bool setMax[3] = {setMaxX, setMaxY, setMaxZ};
  const float max[3] = {maxX, maxY, maxZ};
  for (int a = 0; a < 3; ++a) {
    if (setMin[a]) {
      p[a] = std::max(p[a], min[a]);
    }
    // With a minimum of -3 and a maximum of 3 both set, 7 passes the lower bound unchanged and
    // becomes 3 here.
    if (setMax[a]) {
      p[a] = std::min(p[a], max[a]);
    }
  }
  return p;
}

}  // namespace Ostwick::CameraSystem
