#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"

namespace Engine {

// Triangles with per-vertex normals. Front faces wind counter-clockwise as seen from outside by a camera of this
// engine (which looks along +z with +y up), so back-face culling keeps the outside.
class Mesh {
 public:
  struct Vertex {
    Vec3 position;
    Vec3 normal;
  };

  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  const std::string& name() const { return _name; }
  // Unique for the life of the process; the renderer keys its GPU buffers by it.
  std::uint32_t id() const { return _id; }
  const std::vector<Vertex>& vertices() const { return _vertices; }
  const std::vector<std::uint32_t>& indices() const { return _indices; }
  const Bounds& bounds() const { return _bounds; }
  int triangleCount() const { return static_cast<int>(_indices.size() / 3); }

  // The built-in shapes, shared and never changed: a 1x1x1 cube, a sphere of diameter 1, a 1x1 plane facing +y,
  // a cylinder of diameter 1 and height 1 along y, and a 1x1 quad facing -z (toward a camera looking along +z).
  static std::shared_ptr<const Mesh> Cube();
  static std::shared_ptr<const Mesh> Sphere();
  static std::shared_ptr<const Mesh> Plane();
  static std::shared_ptr<const Mesh> Cylinder();
  static std::shared_ptr<const Mesh> Quad();
  // By name ("Cube", "Sphere", "Plane", "Cylinder", "Quad"), for scene files; none for an unknown name.
  static std::shared_ptr<const Mesh> Builtin(std::string_view name);

 private:
  std::string _name;
  std::uint32_t _id;
  std::vector<Vertex> _vertices;
  std::vector<std::uint32_t> _indices;
  Bounds _bounds;
};

}  // namespace Engine
