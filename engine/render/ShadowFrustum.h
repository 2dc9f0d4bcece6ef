#pragma once
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"

namespace Engine {

class Camera;

// The box a directional light's shadow map covers for one camera: a sphere around the part of the view within the
// shadow distance (so the box keeps its size as the camera turns), snapped to whole shadow-map texels (so shadow
// edges do not crawl as the camera moves), reaching back far enough toward the light to catch casters outside
// the view.
class ShadowFrustum {
 public:
  static ShadowFrustum Fit(const Camera& camera, float aspect, Quat lightRotation, float shadowDistance, int mapSize);

  const Mat4& viewProjection() const { return _viewProjection; }
  // The world size of one shadow-map texel.
  float texelSize() const { return _texelSize; }
  float radius() const { return _radius; }

  // World units toward the light behind the view that still cast shadows into it.
  static constexpr float CasterMargin = 40.0f;

 private:
  Mat4 _viewProjection;
  float _texelSize = 0.0f;
  float _radius = 0.0f;
};

}  // namespace Engine
