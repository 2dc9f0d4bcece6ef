#pragma once
#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/math/Vec2.h"

namespace Engine {

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr Vec3& operator/=(float s) { return *this = *this / s; }
  constexpr bool operator==(const Vec3&) const = default;

  // 0 is x, 1 is y, anything else z (callers index by axis loops 0..2).
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  float Length() const { return std::sqrt(SqrLength()); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  // Too short to have a direction (below 1e-5): zero.
  Vec3 Normalized() const {
    const float len = Length();
    return len > 1e-5f ? *this / len : Vec3{};
  }

  static constexpr Vec3 From(Vec2 v) { return {v.x, v.y, 0}; }
  constexpr Vec2 XY() const { return {x, y}; }

  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, t < 0 ? 0.0f : (t > 1 ? 1.0f : t)); }
  // Steps toward target by at most maxDelta without overshooting.
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = d.Length();
    if (len <= maxDelta || len == 0.0f) {
      return target;
    }
    return current + d * (maxDelta / len);
  }
  // A zero (or nearly zero) normal projects everything to zero.
  static Vec3 Project(Vec3 v, Vec3 onNormal) {
    const float sqr = onNormal.SqrLength();
    return sqr < 1e-15f ? Vec3{} : onNormal * (Dot(v, onNormal) / sqr);
  }
  static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }
  // Unsigned angle in degrees, in [0, 180]; 0 when either vector is zero.
  static float Angle(Vec3 a, Vec3 b);
  static constexpr Vec3 Min(Vec3 a, Vec3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vec3 Max(Vec3 a, Vec3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}

inline float Vec3::Angle(Vec3 a, Vec3 b) {
  // atan2 of |a x b| and a . b stays accurate for tiny and nearly opposite angles, where acos does not.
  const float cross = Cross(a, b).Length();
  const float dot = Dot(a, b);
  if (cross == 0.0f && dot == 0.0f) {
    return 0.0f;
  }
  return std::atan2(cross, dot) * Rad2Deg;
}

}  // namespace Engine
