#pragma once
#include "engine/math/Vec3.h"

namespace Engine {

// One particle of a burst, in world space.
struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  float spin = 0.0f;
};

}  // namespace Engine
