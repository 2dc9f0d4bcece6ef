#pragma once
#include <cmath>

// The workloads shared by the plain-Bullet reference benchmark and the engine's physics benchmark, so that both
// build the same scene, push the same boxes and cast the same rays. Plain numbers only: it is included by code that
// knows nothing of the engine.
namespace BenchScene {

inline constexpr float FixedDelta = 0.02f;
inline constexpr float Gravity = -9.81f;

// ---- Boxes resting and sliding on a ground ------------------------------------------------------------------------
inline constexpr float BoxHalf = 0.1f;
inline constexpr float BoxMass = 1.0f;
inline constexpr float Spacing = 0.6f;
inline constexpr float GroundHalfHeight = 0.5f;
// Every other row slides back and forth along x; the rows in between rest (and fall asleep).
inline constexpr float SlideAcceleration = 7.0f;  // above friction (0.5 * 9.81), below what would tip a cube over
inline constexpr int SlideHalfPeriodSteps = 25;
// Steps run before measuring, so that resting boxes have settled and gone to sleep.
inline constexpr int WarmUpSteps = 200;

inline int GridSide(int count) {
  return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
}
inline float GroundHalfExtent(int count) {
  return static_cast<float>(GridSide(count)) * Spacing * 0.5f + 5.0f;
}
struct Point {
  float x, y, z;
};
inline Point BoxPosition(int count, int i) {
  const int side = GridSide(count);
  const int row = i / side;
  const float origin = -static_cast<float>(side - 1) * Spacing * 0.5f;
  return {origin + static_cast<float>(i % side) * Spacing, BoxHalf, origin + static_cast<float>(row) * Spacing};
}
inline bool IsSliding(int count, int i) {
  return (i / GridSide(count)) % 2 == 0;
}
// The push along x for a sliding box in step `step` (per unit of mass).
inline float SlidePush(int step) {
  return (step / SlideHalfPeriodSteps) % 2 == 0 ? SlideAcceleration : -SlideAcceleration;
}

// The ground check of a runner: 5 short rays straight down, in a row along z, next to the grid.
inline constexpr int GroundRays = 5;
inline constexpr float GroundRayLength = 0.115f;
inline Point GroundRayOrigin(int count, int ray) {
  return {-GroundHalfExtent(count) + 1.0f, 0.1f, static_cast<float>(ray) * 0.2425f};
}

// ---- All-hits rays through a field of trigger boxes ---------------------------------------------------------------
inline constexpr int FieldBoxes = 200;
inline constexpr int FieldRays = 1000;
inline constexpr float FieldRayLength = 20.0f;
inline constexpr float FieldBoxHalf = 0.4f;
// 10 columns of boxes across x, 20 rows along z, spaced 1 unit apart.
inline Point FieldBoxPosition(int i) {
  const int row = i / 10;
  return {static_cast<float>(i % 10) - 4.5f, 0.0f, static_cast<float>(row)};
}
// Rays run along +z from in front of the field, spread over its width; a ray that lies within a column crosses its 20
// boxes.
inline Point FieldRayOrigin(int ray) {
  const float t = static_cast<float>(ray) / static_cast<float>(FieldRays - 1);
  return {-4.9f + 9.8f * t, 0.3f * std::sin(static_cast<float>(ray)), -1.0f};
}

}  // namespace BenchScene
