#pragma once
#include <cmath>

#include "engine/math/Vec3.h"

namespace Engine {

// A unit quaternion for rotations. Conventions (right-hand rule on x right, y up, z forward): a positive turn about y
// takes +z toward +x, about x takes +z toward -y, about z takes +x toward +y. Euler angles are degrees and apply
// z first, then x, then y.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  // Ry(yDeg) * Rx(xDeg) * Rz(zDeg): z is applied first.
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // The Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation. At x = +-90 (gimbal
  // lock) z is 0 and y carries the whole turn about the vertical.
  Vec3 ToEuler() const;
  // A zero axis gives the identity.
  static Quat AngleAxis(float deg, Vec3 axis);
  // Local +z maps onto forward, local +y as close to up as possible. Zero forward gives the identity; forward parallel
  // to up keeps the rotation a pure pitch from looking horizontally (looking down along -up, local +y turns toward
  // the world forward).
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  // The shortest rotation taking the direction of from onto the direction of to.
  static Quat FromToRotation(Vec3 from, Vec3 to);

  // (a * b) applies b first, then a.
  constexpr Quat operator*(Quat b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  constexpr Vec3 operator*(Vec3 v) const {
    const Vec3 q{x, y, z};
    const Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
  }
  // Approximate: the same rotation up to rounding, either sign.
  bool operator==(Quat o) const {
    const float d = Dot(*this, o);
    return (d < 0 ? -d : d) > 1.0f - 1e-6f;
  }
  bool operator!=(Quat o) const { return !(*this == o); }

  // The conjugate, which inverts a unit quaternion.
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
  // A quaternion too short to have a direction becomes the identity. Inline: every node write asks for it.
  Quat Normalized() const {
    const float len = std::sqrt(Dot(*this, *this));
    if (len < 1e-10f) {
      return Identity();
    }
    return {x / len, y / len, z / len, w / len};
  }

  static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The angle in degrees of the rotation taking a to b, in [0, 180].
  static float Angle(Quat a, Quat b);
  // Along the shorter arc; t clamped to [0, 1].
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat SlerpUnclamped(Quat a, Quat b, float t);
  // Turns from toward to by at most maxDeg degrees, never past to.
  static Quat RotateTowards(Quat from, Quat to, float maxDeg);
};

}  // namespace Engine
