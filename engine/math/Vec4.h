#pragma once
#include "engine/math/Vec3.h"

namespace Engine {

// Homogeneous coordinates (clip space, plane equations); the rest of the engine works in Vec3.
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr bool operator==(const Vec4&) const = default;
  constexpr Vec3 XYZ() const { return {x, y, z}; }
};

}  // namespace Engine
