#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"

namespace Engine {

class Runtime;
class Mesh;

// What one instance of an instanced draw needs: the rows of its model matrix, its colour, and its emission with the
// lit (1) and receives-shadows (2) flags added up in the last component.
struct InstanceData {
  float row0[4];
  float row1[4];
  float row2[4];
  float color[4];
  float extra[4];
};

// The frame's drawables, gathered once for all of its passes: for every enabled mesh renderer of a runtime (and every
// cube particle) its culling sphere and, for each material, the instance data that the draws copy. A pass (a camera,
// the shadow map) then only tests spheres, groups and copies. Keeps its storage between frames.
class RenderGather {
 public:
  // One culling sphere: a renderer with its material slots, or a cube particle.
  struct Entry {
    Vec3 centre;
    float radius;
    std::uint32_t first;  // its drawables
    std::uint32_t count;
    bool castsShadows;
    bool isRenderer;  // counted when culled; particles are not
  };
  struct Drawable {
    // Left unset: the gathering writes every field of the ones it adds.
    Drawable() {}  // NOLINT(modernize-use-equals-default): "= default" would zero it first
    InstanceData data;
    const Mesh* mesh;
    bool transparent;
    bool instanced;
    // Nearly invisible surfaces stop casting shadows, so a fading cube's shadow goes halfway through its fade.
    bool castsShadows;
  };

  void Collect(const Runtime* runtime);

  const std::vector<Entry>& entries() const { return _entries; }
  const std::vector<Drawable>& drawables() const { return _drawables; }

 private:
  void CollectRenderers(const Runtime* runtime);
  void CollectParticleCubes(const Runtime* runtime);

  std::vector<Entry> _entries;
  std::vector<Drawable> _drawables;
};

}  // namespace Engine
