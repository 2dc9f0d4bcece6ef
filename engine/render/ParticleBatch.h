#pragma once
#include <vector>

namespace Engine {

class Runtime;

// The billboard particles of every particle object of a runtime, as instances of one camera-facing quad: one draw
// for all of them. Keeps its storage between frames.
class ParticleBatch {
 public:
  struct Instance {
    float position[3];
    float size;
    float color[4];
  };

  void Build(const Runtime* runtime);
  const std::vector<Instance>& instances() const { return _instances; }

 private:
  std::vector<Instance> _instances;
};

}  // namespace Engine
