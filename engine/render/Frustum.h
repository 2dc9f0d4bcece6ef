#pragma once
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace Engine {

// The six planes of a view-projection matrix's clip volume, for culling bounding spheres.
class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const Mat4& viewProjection);

  // False only when the sphere lies entirely outside one of the planes. Inline, and four planes at a time without an
  // early way out: every pass asks it of every drawable.
  bool Intersects(Vec3 c, float radius) const {
    Mask outside = {0, 0, 0, 0};
    for (int half = 0; half < 2; ++half) {
      outside |= _x[half] * c.x + _y[half] * c.y + _z[half] * c.z + _w[half] < -radius;
    }
    return (outside[0] | outside[1] | outside[2] | outside[3]) == 0;
  }

 private:
  using Lanes = float __attribute__((vector_size(16)));
  using Mask = int __attribute__((vector_size(16)));

  // Of each plane, the normal pointing inward, normalised, and the distance: six planes and two copies of the first
  // to fill the lanes.
  Lanes _x[2] = {};
  Lanes _y[2] = {};
  Lanes _z[2] = {};
  Lanes _w[2] = {};
};

}  // namespace Engine
