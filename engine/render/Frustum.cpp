#include "engine/render/Frustum.h"

#include <cmath>

namespace Engine {

Frustum::Frustum(const Mat4& m) {
  // Each clip-space bound (-w <= x <= w, ...) is a plane in world space: row 3 plus or minus row i.
  for (int i = 0; i < 3; ++i) {
    for (int side = 0; side < 2; ++side) {
      float* p = _planes[i * 2 + side];
      const float sign = side == 0 ? 1.0f : -1.0f;
      for (int c = 0; c < 4; ++c) {
        p[c] = m.At(3, c) + sign * m.At(i, c);
      }
      const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (len > 0.0f) {
        for (int c = 0; c < 4; ++c) {
          p[c] /= len;
        }
      }
    }
  }
}

bool Frustum::Intersects(Vec3 c, float radius) const {
  for (const auto& p : _planes) {
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) {
      return false;
    }
  }
  return true;
}

}  // namespace Engine
