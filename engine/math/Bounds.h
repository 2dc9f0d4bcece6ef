#pragma once
#include "engine/math/Vec3.h"

namespace Engine {

// An axis-aligned box in world space, as a centre and half sizes (extents).
struct Bounds {
  Vec3 center;
  Vec3 extents;

  static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

  constexpr Vec3 min() const { return center - extents; }
  constexpr Vec3 max() const { return center + extents; }
  constexpr Vec3 size() const { return extents * 2.0f; }

  // The same centre with `amount` added to the size on every axis (so each side moves by half of it); a negative
  // amount shrinks, down to a point.
  constexpr Bounds Expanded(float amount) const {
    const Vec3 e = extents + Vec3{amount, amount, amount} * 0.5f;
    return {center, Vec3::Max(e, Vec3::Zero())};
  }
  constexpr bool Contains(Vec3 p) const {
    const Vec3 lo = min();
    const Vec3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool Intersects(const Bounds& o) const {
    const Vec3 d = center - o.center;
    const Vec3 e = extents + o.extents;
    return (d.x < 0 ? -d.x : d.x) <= e.x && (d.y < 0 ? -d.y : d.y) <= e.y && (d.z < 0 ? -d.z : d.z) <= e.z;
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
