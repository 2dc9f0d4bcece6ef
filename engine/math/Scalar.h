#pragma once
#include <cmath>

namespace Engine {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 57.29578f;

constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}

// Where v lies between a and b, clamped to [0, 1]; a == b gives 0 rather than a division by zero.
constexpr float InverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

// Steps cur toward target by at most maxDelta without overshooting; a negative maxDelta moves away.
constexpr float MoveTowards(float cur, float target, float maxDelta) {
  const float d = target - cur;
  return (d < 0 ? -d : d) <= maxDelta ? target : cur + (d < 0 ? -maxDelta : maxDelta);
}

// Relative comparison for values of any size, with an absolute floor so values next to zero compare equal too.
inline bool Approximately(float a, float b) {
  const float scale = std::fmax(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) <= std::fmax(1e-6f * scale, 1e-6f);
}

// t wrapped into [0, length), also for negative t.
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// t bounced back and forth between 0 and length.
inline float PingPong(float t, float length) {
  const float r = Repeat(t, length * 2.0f);
  return length - std::fabs(r - length);
}

// The mathematical sign: 1, -1, or 0 for zero (and NaN).
constexpr float Sign(float v) {
  return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

}  // namespace Engine
