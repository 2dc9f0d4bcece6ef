#include "engine/math/Quat.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace Engine {
namespace {

Quat AboutAxis(double radians, double ax, double ay, double az) {
  const double s = std::sin(radians * 0.5);
  return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
          static_cast<float>(std::cos(radians * 0.5))};
}

// Degrees into [0, 360). A tiny negative angle would round up to 360 itself, which is 0.
float WrapDegrees(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r < 0) {
    r += 360.0;
  }
  const float f = static_cast<float>(r);
  return f >= 360.0f ? 0.0f : f;
}

// The quaternion of the rotation matrix whose columns are the images of the x, y and z axes (orthonormal).
Quat FromBasis(Vec3 xAxis, Vec3 yAxis, Vec3 zAxis) {
  // Shepperd's method: divide by the largest of the four candidates so that no square root runs near zero.
  const float m00 = xAxis.x, m11 = yAxis.y, m22 = zAxis.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(yAxis.z - zAxis.y) / s, (zAxis.x - xAxis.z) / s, (xAxis.y - yAxis.x) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (yAxis.x + xAxis.y) / s, (zAxis.x + xAxis.z) / s, (yAxis.z - zAxis.y) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(yAxis.x + xAxis.y) / s, 0.25f * s, (zAxis.y + yAxis.z) / s, (zAxis.x - xAxis.z) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(zAxis.x + xAxis.z) / s, (zAxis.y + yAxis.z) / s, 0.25f * s, (xAxis.y - yAxis.x) / s};
  }
  return q.Normalized();
}

// Any unit vector perpendicular to v (v of unit length).
Vec3 AnyPerpendicular(Vec3 v) {
  const Vec3 axis = std::fabs(v.x) < 0.9f ? Vec3::Right() : Vec3::Up();
  return Vec3::Cross(v, axis).Normalized();
}

}  // namespace

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  const double d2r = 3.14159265358979323846 / 180.0;
  const Quat qx = AboutAxis(xDeg * d2r, 1, 0, 0);
  const Quat qy = AboutAxis(yDeg * d2r, 0, 1, 0);
  const Quat qz = AboutAxis(zDeg * d2r, 0, 0, 1);
  return qy * qx * qz;
}

Vec3 Quat::ToEuler() const {
  // For R = Ry * Rx * Rz: R12 = -sin x, (R10, R11) = cos x (sin z, cos z), (R02, R22) = cos x (sin y, cos y).
  const double qx = x, qy = y, qz = z, qw = w;
  const double n = qx * qx + qy * qy + qz * qz + qw * qw;
  const double s = n > 0 ? 2.0 / n : 0.0;
  const double r00 = 1 - s * (qy * qy + qz * qz);
  const double r01 = s * (qx * qy - qw * qz);
  const double r02 = s * (qx * qz + qw * qy);
  const double r10 = s * (qx * qy + qw * qz);
  const double r11 = 1 - s * (qx * qx + qz * qz);
  const double r12 = s * (qy * qz - qw * qx);

  const double cosX = std::sqrt(r10 * r10 + r11 * r11);
  const double ax = std::atan2(-r12, cosX);
  // Near gimbal lock z and y turn about the same axis; give the whole turn to y.
  const double az = cosX > 1e-6 ? std::atan2(r10, r11) : 0.0;
  // y from R * (Rx Rz)^-1 rather than from R02 and R22, so that the three angles rebuild this rotation even where
  // z is poorly conditioned.
  const double sx = std::sin(ax), cx = std::cos(ax), sz = std::sin(az), cz = std::cos(az);
  const double cy = r00 * cz - r01 * sz;
  const double sy = r00 * sx * sz + r01 * sx * cz + r02 * cx;
  const double ay = std::atan2(sy, cy);

  const double r2d = 180.0 / 3.14159265358979323846;
  return {WrapDegrees(ax * r2d), WrapDegrees(ay * r2d), WrapDegrees(az * r2d)};
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
  const Vec3 a = axis.Normalized();
  if (a == Vec3::Zero()) {
    return Identity();
  }
  return AboutAxis(static_cast<double>(deg) * (3.14159265358979323846 / 180.0), a.x, a.y, a.z);
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.Normalized();
  if (f == Vec3::Zero()) {
    return Identity();
  }
  Vec3 right = Vec3::Cross(up, f);
  if (right.SqrLength() < 1e-10f) {
    // Forward along up (or no up): turn a reference horizon direction so the result is the pitch of +-90 degrees.
    Vec3 horizon = Vec3::ProjectOnPlane(Vec3::Forward(), f).Normalized();
    if (horizon == Vec3::Zero()) {
      horizon = Vec3::ProjectOnPlane(Vec3::Up(), f).Normalized();
    }
    const Vec3 newUp = Vec3::Dot(f, up) > 0 ? -horizon : horizon;
    right = Vec3::Cross(newUp, f);
  }
  right = right.Normalized();
  return FromBasis(right, Vec3::Cross(f, right), f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  // In double, through the half-way vector h: (from x h, from . h) is exactly (sin, cos) of half the angle, and it
  // stays accurate for nearly opposite directions, where the sum from + to cancels.
  const double fl = std::sqrt(double{from.x} * from.x + double{from.y} * from.y + double{from.z} * from.z);
  const double tl = std::sqrt(double{to.x} * to.x + double{to.y} * to.y + double{to.z} * to.z);
  if (fl < 1e-5 || tl < 1e-5) {
    return Identity();
  }
  const double a[3] = {from.x / fl, from.y / fl, from.z / fl};
  const double b[3] = {to.x / tl, to.y / tl, to.z / tl};
  double h[3] = {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
  const double hl = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
  if (hl < 1e-9) {
    const Vec3 axis = AnyPerpendicular(from.Normalized());
    return {axis.x, axis.y, axis.z, 0};
  }
  for (double& c : h) {
    c /= hl;
  }
  return Quat{static_cast<float>(a[1] * h[2] - a[2] * h[1]), static_cast<float>(a[2] * h[0] - a[0] * h[2]),
              static_cast<float>(a[0] * h[1] - a[1] * h[0]),
              static_cast<float>(a[0] * h[0] + a[1] * h[1] + a[2] * h[2])}
      .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  // atan2 of the vector and scalar parts of the difference keeps small angles exact, where acos of the dot does not.
  const Quat d = a.Inverse() * b;
  const float vec = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return 2.0f * std::atan2(vec, std::fabs(d.w)) * Rad2Deg;
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  return SlerpUnclamped(a, b, Clamp01(t));
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
  float cosTheta = Dot(a, b);
  if (cosTheta < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  float wa = 1.0f - t;
  float wb = t;
  if (cosTheta < 0.9995f) {
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}.Normalized();
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDeg) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) {
    return to;
  }
  const float t = maxDeg / angle;
  return t >= 1.0f ? to : SlerpUnclamped(from, to, t);
}

}  // namespace Engine
