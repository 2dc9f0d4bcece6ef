#pragma once
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace Engine {

// The six planes of a view-projection matrix's clip volume, for culling bounding spheres.
class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const Mat4& viewProjection);

  // False only when the sphere lies entirely outside one of the planes.
  bool Intersects(Vec3 center, float radius) const;

 private:
  // (normal, distance) with the normal pointing inward, normalised.
  float _planes[6][4] = {};
};

}  // namespace Engine
