#include "game/Core/Utilities/Ext.h"

#include <cmath>
#include <cstdint>

#include "engine/math/Scalar.h"
#include "game/Core/Utilities/Fnd.h"

namespace Ostwick::Core::Utilities {

using Engine::Vec2;
using Engine::Vec3;

int Ext::Sign(float sign) {
  return sign > 0 ? 1 : (sign < 0 ? -1 : 0);
}

float Ext::Clamp(float value, float float1, float float2) {
  return Engine::Clamp(value, std::fmin(float1, float2), std::fmax(float1, float2));
}

Vec3 Ext::LengthdirXY(float length, float angle) {
  const float a = angle * Engine::Deg2Rad;
  return {length * std::cos(a), length * std::sin(a), 0};
}

Vec3 Ext::LengthdirXZ(float length, float angle) {
  const float a = angle * Engine::Deg2Rad;
  return {length * std::sin(a), 0, length * std::cos(a)};
}

Vec3 Ext::LengthdirYZ(float length, float angle) {
  const float a = angle * Engine::Deg2Rad;
  return {0, length * std::cos(a), length * std::sin(a)};
}

float Ext::Format(float number, int digits) {
  // Unsigned, so that a scale past 32 bits wraps as the 32-bit integer it is documented to be, with no undefined
  // signed overflow.
  std::uint32_t scale = 1;
  Fnd::Repeat(digits, [&scale] { scale *= 10u; });
  const float divide = static_cast<float>(static_cast<std::int32_t>(scale));

  const float s = divide * number;
  const double whole = std::trunc(static_cast<double>(s));
  const double fraction = static_cast<double>(s) - whole;
  const bool wholeIsOdd = std::fmod(whole, 2.0) != 0.0;
  float rounded;
  if (s >= 0) {
    rounded = fraction == 0.5 ? static_cast<float>(wholeIsOdd ? whole + 1 : whole) : std::floor(s + 0.5f);
  } else {
    rounded = fraction == -0.5 ? static_cast<float>(wholeIsOdd ? whole - 1 : whole) : std::ceil(s - 0.5f);
  }
  return rounded / divide;
}

float Ext::TargetAngle(Vec2 second, Vec2 first) {
  const Vec2 d = second - first;
  const float length = d.Length();
  const float unsignedAngle = length < 1e-15f ? 0.0f : std::acos(Engine::Clamp(d.x / length, -1, 1)) * Engine::Rad2Deg;
  return d.y >= 0 ? unsignedAngle : -unsignedAngle;
}

float Ext::ClampAngle(float angle, float min, float max) {
  // The whole number of turns stays a float: the same value as an int for every representable turn count, and no
  // undefined conversion for absurdly large angles.
  const float turns = std::floor((angle - ((min + max) * 0.5f - 180.0f)) / 360.0f);
  const float offset = turns * 360.0f;
  return Engine::Clamp(angle, offset + min, offset + max);
}

}  // namespace Ostwick::Core::Utilities
