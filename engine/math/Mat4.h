#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace Engine {

// Column-major 4x4 matrix, as OpenGL takes it: element (row r, column c) is m[c * 4 + r]; translation is m[12..14].
// Matrices act on column vectors, so (A * B) applies B first.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Mat4 Identity() { return {}; }
  static Mat4 Translation(Vec3 t);
  static Mat4 Scale(Vec3 s);
  static Mat4 Rotation(Quat q);
  // Scale first, then rotation, then translation.
  static Mat4 TRS(Vec3 pos, Quat rot, Vec3 scale);
  // The camera looks along its local +z with +y up and +x right, so view space is left-handed: this projection maps
  // view z = nearZ to clip -1 and z = farZ to +1 (OpenGL clip space, w = view z) without the usual z flip. Screen
  // x and y follow view x and y, so a triangle wound counter-clockwise as the camera sees it is counter-clockwise in
  // normalised device coordinates (OpenGL's default front face).
  static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  // The same view space: x in [left, right] and y in [bottom, top] to [-1, 1], z from nearZ to -1 and farZ to +1.
  static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);

  constexpr float& At(int row, int col) { return m[col * 4 + row]; }
  constexpr float At(int row, int col) const { return m[col * 4 + row]; }

  // A singular matrix (a zero scale) has no inverse: the result is all zeros.
  Mat4 Inverse() const;
  Mat4 Transposed() const;
  Mat4 operator*(const Mat4& b) const;
  bool operator==(const Mat4&) const = default;

  // Affine: uses the upper 3x4 part, as for TRS matrices; projective matrices go through MultiplyPoint4.
  // Inline: a child's every world write goes through its parent's inverse.
  Vec3 TransformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Rotation and scale only, no translation.
  Vec3 TransformVector(Vec3 v) const;
  Vec4 MultiplyPoint4(Vec3 p) const;
  Vec4 operator*(Vec4 v) const;

  const float* Data() const { return m; }
};

}  // namespace Engine
