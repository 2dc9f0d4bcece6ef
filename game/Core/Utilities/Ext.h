#pragma once
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Ostwick::Core::Utilities {

// Angle and direction arithmetic in degrees, and decimal rounding. Stateless.
class Ext {
 public:
  Ext() = delete;

  // 1, -1, or 0 for zero and NaN.
  static int Sign(float sign);
  // value clamped between the two bounds, which may come in either order.
  static float Clamp(float value, float float1, float float2);

  // +x turned by angle about z, scaled by length: (length cos, length sin, 0).
  static Engine::Vec3 LengthdirXY(float length, float angle);
  // +z turned by angle about y, scaled by length: (length sin, 0, length cos).
  static Engine::Vec3 LengthdirXZ(float length, float angle);
  // +y turned by angle about x, scaled by length: (0, length cos, length sin).
  static Engine::Vec3 LengthdirYZ(float length, float angle);

  // number rounded to `digits` decimals (none for digits <= 0), exact halves of the scaled value to even. Meant for
  // digits up to 9: the scale is a 32-bit integer.
  static float Format(float number, int digits);
  // Signed angle from +x to (second - first), in [-180, 180]; 0 when the two points coincide.
  static float TargetAngle(Engine::Vec2 second, Engine::Vec2 first);
  // angle clamped to the arc [min, max], the arc moved by whole turns to lie within half a turn of the angle, so an
  // angle outside goes to the end that is nearer around the circle.
  static float ClampAngle(float angle, float min, float max);
};

}  // namespace Ostwick::Core::Utilities
