/*
 * Fits an orthographic light view to the shadowed slice of a camera's view, sized by a sphere and
 * aligned to texels.
 */
#include "engine/render/ShadowFrustum.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"

namespace Engine {

ShadowFrustum ShadowFrustum::Fit(const Camera& camera, float aspect, Quat lightRotation, float shadowDistance,
                                 int mapSize) {
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Deg2Rad);
  const float nearZ = camera.nearClipPlane;
  // Stays at least 0.001 beyond the near plane, because the centre formula divides by the
  // difference.
  const float farZ = std::max(std::min(shadowDistance, camera.farClipPlane), nearZ + 1e-3f);
  // Half the view's diagonal per unit of depth: 90 degrees at aspect 1 gives 1.414.
  const float diagonal = tanHalf * std::sqrt(1.0f + aspect * aspect);
  const float farHalf = farZ * diagonal;
  const float nearHalf = nearZ * diagonal;
  // The point on the view axis equally far from the corners of the near and the far end of the slice.
  const float centreZ = Clamp(
      (farZ * farZ + farHalf * farHalf - nearZ * nearZ - nearHalf * nearHalf) / (2.0f * (farZ - nearZ)), nearZ, farZ);
  ShadowFrustum f;
  f._radius = std::sqrt((farZ - centreZ) * (farZ - centreZ) + farHalf * farHalf);
  f._texelSize = 2.0f * f._radius / static_cast<float>(std::max(mapSize, 1));

  Vec3 local = lightRotation.Inverse() * (camera.position() + camera.forward() * centreZ);
  // Rounds in light space, where texels line up with x and y: with a texel of 0.5, 1.3 becomes
  // 1.0.
  local.x = std::floor(local.x / f._texelSize) * f._texelSize;
  local.y = std::floor(local.y / f._texelSize) * f._texelSize;
  const Vec3 centre = lightRotation * local;

  const Vec3 direction = lightRotation * Vec3::Forward();
  // With radius 10 the eye sits 50 units back, and the depth range of 60 ends at the sphere's far
  // side.
  const Vec3 eye = centre - direction * (f._radius + CasterMargin);
  const Mat4 view = Mat4::TRS(eye, lightRotation, Vec3::One()).Inverse();
  const float r = f._radius;
  f._viewProjection = Mat4::Orthographic(-r, r, -r, r, 0.0f, 2.0f * r + CasterMargin) * view;
  return f;
}

}  // namespace Engine
