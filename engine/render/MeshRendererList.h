#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

class MeshRenderer;
class Runtime;
class SceneNode;

// The enabled mesh renderers of all runtimes, in the order they were enabled, each with its node and runtime beside
// it, so that a frame's gathering reads them without going through their objects. A renderer leaves in constant
// time (a hole, closed in bulk once there are many), so that thousands of pooled debris cubes coming and going cost
// nothing per cube in the list. Readers skip the holes: slots without a renderer.
class MeshRendererList {
 public:
  struct Slot {
    MeshRenderer* renderer;
    const SceneNode* node;
    const Runtime* runtime;
  };

  static void Add(MeshRenderer& renderer);
  static void Remove(MeshRenderer& renderer);
  static const std::vector<Slot>& slots() { return _slots; }

 private:
  static void CloseHoles();

  static inline std::vector<Slot> _slots;
  static inline std::size_t _holes = 0;
};

}  // namespace Engine
