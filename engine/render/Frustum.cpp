#include "engine/render/Frustum.h"

#include <cmath>

namespace Engine {

Frustum::Frustum(const Mat4& m) {
  // Each clip-space bound (-w <= x <= w, ...) is a plane in world space: row 3 plus or minus row i.
  for (int i = 0; i < 3; ++i) {
    for (int side = 0; side < 2; ++side) {
      float p[4];
      const float sign = side == 0 ? 1.0f : -1.0f;
      for (int c = 0; c < 4; ++c) {
        p[c] = m.At(3, c) + sign * m.At(i, c);
      }
      const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (len > 0.0f) {
        for (float& v : p) {
          v /= len;
        }
      }
      const int plane = i * 2 + side;
      _x[plane / 4][plane % 4] = p[0];
      _y[plane / 4][plane % 4] = p[1];
      _z[plane / 4][plane % 4] = p[2];
      _w[plane / 4][plane % 4] = p[3];
    }
  }
  for (int lane = 2; lane < 4; ++lane) {
    _x[1][lane] = _x[0][0];
    _y[1][lane] = _y[0][0];
    _z[1][lane] = _z[0][0];
    _w[1][lane] = _w[0][0];
  }
}

}  // namespace Engine
