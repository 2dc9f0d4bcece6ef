#pragma once
#include <vector>

#include "engine/math/ColorRGBA.h"
#include "engine/math/Vec3.h"

namespace Engine {

class Runtime;

// The triangles of every enabled line and trail of a runtime, gathered into one list so that all of them cost a
// single draw. Keeps its storage between frames.
class RibbonBatch {
 public:
  struct Vertex {
    float position[3];
    float color[4];
  };

  void Build(const Runtime* runtime, Vec3 eye);
  const std::vector<Vertex>& vertices() const { return _vertices; }

 private:
  struct Point {
    Vec3 position;
    float width;
    ColorRGBA color;
  };
  // Draws the points collected in _points as one ribbon.
  void Emit(bool horizontal, Vec3 eye);

  std::vector<Point> _points;
  std::vector<Vertex> _vertices;
};

}  // namespace Engine
