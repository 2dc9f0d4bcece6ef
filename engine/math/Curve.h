#pragma once
#include <span>

#include "engine/math/SmallList.h"

namespace Engine {

// A curve of cubic Hermite segments between keys. Tangents are slopes (value per unit of time), so a segment scales
// them by its length. The curve holds the first key's value before it and the last key's value after it; with no keys
// it is 0.
class Curve {
 public:
  struct Key {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    bool operator==(const Key&) const = default;
  };

  // Sorted by time. Code that fills it directly calls SortKeys afterwards. Most curves have two keys, which live in
  // the curve itself.
  SmallList<Key, 2> keys;

  // Never allocates.
  float Evaluate(float t) const { return Evaluate(keys, t); }
  // The same over keys kept elsewhere, sorted by time: a copy in a routine's own frame, read every frame by
  // hundreds of objects at once, is not a block of its own on the heap for each.
  static float Evaluate(std::span<const Key> keys, float t);

  static Curve Constant(float v);
  // A straight line from (t0, v0) to (t1, v1), flat outside.
  static Curve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: slow start, slow finish.
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  // Inserts in time order; a key at the time of existing ones goes after them, making a step.
  void AddKey(Key key);
  void AddKey(float time, float value) { AddKey(Key{time, value, 0, 0}); }
  void SortKeys();

  float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
  float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

  bool operator==(const Curve&) const = default;
};

}  // namespace Engine
