#pragma once
#include "engine/math/Vec3.h"

namespace Engine {

// One particle of a burst, in world space: what a frame reads and moves. A whole one sits in half a cache line, so
// that a frame sweeping thousands of them reads no more lines than it must.
struct alignas(32) Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
};

// What a particle is drawn with besides its place and age: set when it is thrown out, read only by the renderers,
// kept beside the particles so that the frames moving them never read it.
struct ParticleLook {
  float size = 1.0f;
  float spin = 0.0f;
};

}  // namespace Engine
