#pragma once
#include <cstddef>

namespace Engine {

class Mesh;
class GlStreamBuffer;

// A mesh's vertices and indices on the GPU, with a vertex array that reads per-instance data (InstanceData) from a
// shared instance buffer.
class GlMesh {
 public:
  explicit GlMesh(const Mesh& mesh);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  // Draws `count` instances starting at instance `first` of the instance buffer.
  void DrawInstanced(const GlStreamBuffer& instances, std::size_t first, std::size_t count) const;
  int indexCount() const { return _indexCount; }

 private:
  unsigned _vao = 0;
  unsigned _vertices = 0;
  unsigned _indices = 0;
  int _indexCount = 0;
};

}  // namespace Engine
