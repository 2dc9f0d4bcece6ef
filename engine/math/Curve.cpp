/*
 * Builds keyframe curves and evaluates them by finding the two keys around a time and blending
 * their values and slopes. Evaluation and insertion both use binary search, so the keys must
 * already be in time order.
 */
#include "engine/math/Curve.h"

#include <algorithm>

namespace Engine {
namespace {

bool EarlierThan(const Curve::Key& a, const Curve::Key& b) {
  return a.time < b.time;
}

}  // namespace

float Curve::Evaluate(std::span<const Key> keys, float t) {
  if (keys.empty()) {
    return 0.0f;
  }
  if (t <= keys.front().time) {
    return keys.front().value;
  }
  if (t >= keys.back().time) {
    return keys.back().value;
  }
  // The first key after t; t lies strictly inside the keys here, so there is one before it too.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& k) { return time < k.time; });
  const Key& k1 = *next;
  const Key& k0 = *(next - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) {
    return k1.value;
  }
  // s runs from 0 at k0 to 1 at k1. With flat keys (0, 0) and (2, 10), t = 0.5 gives s = 0.25, h01
  // = 0.15625 and a result of 1.5625.
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

Curve Curve::Constant(float v) {
  Curve c;
  c.keys.push_back({0, v, 0, 0});
  return c;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope becomes 0.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  Curve c;
  c.AddKey({t0, v0, slope, slope});
  c.AddKey({t1, v1, slope, slope});
  return c;
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  Curve c;
  c.AddKey({t0, v0, 0, 0});
  c.AddKey({t1, v1, 0, 0});
  return c;
}

void Curve::AddKey(Key key) {
  const auto at = std::upper_bound(keys.begin(), keys.end(), key, EarlierThan);
  keys.insert(at, key);
}

void Curve::SortKeys() {
  // Stability keeps keys of equal time in their existing order, which decides the direction of a
  // step.
  std::stable_sort(keys.begin(), keys.end(), EarlierThan);
}

}  // namespace Engine
