/*
 * Builds and combines the 4x4 matrices that place objects and project them to the screen. The
 * builders rely on a new Mat4 being the identity and write just the elements that differ, except
 * TRS, which sets all sixteen. Rotation goes through TRS, so the quaternion-to-matrix formula
 * exists once. Results are returned by value and no method changes its operands, so a matrix can
 * safely be assigned from a product or inverse of itself.
 */
#include "engine/math/Mat4.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace Engine {

Mat4 Mat4::Translation(Vec3 t) {
  Mat4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

Mat4 Mat4::Rotation(Quat q) {
  return TRS(Vec3::Zero(), q, Vec3::One());
}

// Each of the first three columns is a rotated axis times its scale factor, which makes scale act
// before rotation. q must be of unit length, as it isn't normalized here. A quarter turn about z
// has zz = wz = 0.5, so column 0 becomes (0, scale.x, 0): +x turns to +y.
Mat4 Mat4::TRS(Vec3 pos, Quat q, Vec3 scale) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  r.m[0] = (1 - 2 * (yy + zz)) * scale.x;
  r.m[1] = 2 * (xy + wz) * scale.x;
  r.m[2] = 2 * (xz - wy) * scale.x;
  r.m[3] = 0;
  r.m[4] = 2 * (xy - wz) * scale.y;
  r.m[5] = (1 - 2 * (xx + zz)) * scale.y;
  r.m[6] = 2 * (yz + wx) * scale.y;
  r.m[7] = 0;
  r.m[8] = 2 * (xz + wy) * scale.z;
  r.m[9] = 2 * (yz - wx) * scale.z;
  r.m[10] = (1 - 2 * (xx + yy)) * scale.z;
  r.m[11] = 0;
  r.m[12] = pos.x;
  r.m[13] = pos.y;
  r.m[14] = pos.z;
  r.m[15] = 1;
  return r;
}

// fovYDeg is the vertical angle; aspect narrows x alone. At 90 degrees f is 1, and an aspect of 2
// gives m[0] = 0.5. aspect must not be zero and nearZ must differ from farZ.
Mat4 Mat4::Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
  const float f = 1.0f / std::tan(fovYDeg * Deg2Rad * 0.5f);
  Mat4 r;
  r.m[0] = f / aspect;
  r.m[5] = f;
  // With nearZ = 1 and farZ = 3 these are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3
  // = 1.
  r.m[10] = (farZ + nearZ) / (farZ - nearZ);
  r.m[11] = 1;
  r.m[14] = -2.0f * farZ * nearZ / (farZ - nearZ);
  // Clears the identity's 1, so that w is view z alone.
  r.m[15] = 0;
  return r;
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
  Mat4 r;
  r.m[0] = 2.0f / (right - left);
  r.m[5] = 2.0f / (top - bottom);
  r.m[10] = 2.0f / (farZ - nearZ);
  // Moves the centre of the range to 0: for left = 0 and right = 4, x = 0 lands on -1 and x = 4 on
  // 1.
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
  return r;
}

Mat4 Mat4::Inverse() const {
  // Cofactor expansion through 2x2 sub-determinants of the upper and lower row pairs, in double so that nearly
  // singular world matrices (tiny scales) keep their precision.
  const auto a = [this](int row, int col) { return static_cast<double>(m[col * 4 + row]); };
  // s0..s5 come from rows 0 and 1, c0..c5 from rows 2 and 3. Each s pairs in the determinant with
  // the c of the complementary columns, s0 with c5 and so on.
  const double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  const double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  const double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  const double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  const double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  const double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  const double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  const double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  const double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  const double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  const double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  const double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  Mat4 r;
  // The test is for exactly zero, with no tolerance: a uniform scale of 1e-15 has a determinant
  // near 1e-45 and still inverts.
  if (det == 0.0 || !std::isfinite(det)) {
    // r starts as the identity, so its diagonal has to be cleared too.
    for (float& v : r.m) {
      v = 0;
    }
    return r;
  }
  const double inv = 1.0 / det;
  double out[4][4];  // [row][col]
  out[0][0] = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * inv;
  out[0][1] = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * inv;
  out[0][2] = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * inv;
  out[0][3] = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * inv;
  out[1][0] = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * inv;
  out[1][1] = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * inv;
  out[1][2] = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * inv;
  out[1][3] = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * inv;
  out[2][0] = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * inv;
  out[2][1] = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * inv;
  out[2][2] = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * inv;
  out[2][3] = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * inv;
  out[3][0] = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * inv;
  out[3][1] = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * inv;
  out[3][2] = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * inv;
  out[3][3] = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * inv;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      r.m[col * 4 + row] = static_cast<float>(out[row][col]);
    }
  }
  return r;
}

Mat4 Mat4::Transposed() const {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // Row 1, column 3 moves from m[13] to r.m[7].
      r.m[row * 4 + col] = m[col * 4 + row];
    }
  }
  return r;
}

Mat4 Mat4::operator*(const Mat4& b) const {
  // A column's four rows at once (the compiler makes them one vector), each element summed over k in order from +0:
  // the same rounding as the textbook loop, in a quarter of the instructions. Every moved node's world matrix is one.
  Mat4 r;
  for (int col = 0; col < 4; ++col) {
    float sum[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
      const float bk = b.m[col * 4 + k];
      for (int row = 0; row < 4; ++row) {
        sum[row] += m[k * 4 + row] * bk;
      }
    }
    for (int row = 0; row < 4; ++row) {
      r.m[col * 4 + row] = sum[row];
    }
  }
  return r;
}

Vec3 Mat4::TransformVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// The result isn't divided by w; after Perspective, w holds the view depth and the caller does the
// division.
Vec4 Mat4::MultiplyPoint4(Vec3 p) const {
  return *this * Vec4{p.x, p.y, p.z, 1};
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

}  // namespace Engine
