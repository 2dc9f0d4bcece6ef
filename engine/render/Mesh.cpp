/*
 * Takes over vertex and index data, gives each mesh an id and computes its bounding box once, at
 * construction. The built-in shapes are made on first request and then shared, and Builtin maps a
 * name to one of them.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/render/PrimitiveMeshes.h"

namespace Engine {

namespace {
std::uint32_t NextMeshId() {
  // Atomic, so meshes built on different threads do not receive the same id.
  static std::atomic<std::uint32_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : _name(std::move(name)), _id(NextMeshId()), _vertices(std::move(vertices)), _indices(std::move(indices)) {
  // Without vertices there is no first position to start from, so _bounds keeps its initial value.
  if (_vertices.empty()) {
    return;
  }
  Vec3 lo = _vertices.front().position;
  Vec3 hi = lo;
  for (const Vertex& v : _vertices) {
    lo = Vec3::Min(lo, v.position);
    hi = Vec3::Max(hi, v.position);
  }
  _bounds = Bounds::FromMinMax(lo, hi);
}

std::shared_ptr<const Mesh> Mesh::Cube() {
  // Initialised once even if several threads call at the same time. The static pointer keeps the
  // mesh alive until the process ends.
  static const std::shared_ptr<const Mesh> mesh = PrimitiveMeshes::MakeCube();
  return mesh;
}

std::shared_ptr<const Mesh> Mesh::Sphere() {
  static const std::shared_ptr<const Mesh> mesh = PrimitiveMeshes::MakeSphere(40, 20);
  return mesh;
}

std::shared_ptr<const Mesh> Mesh::Plane() {
  static const std::shared_ptr<const Mesh> mesh = PrimitiveMeshes::MakePlane();
  return mesh;
}

std::shared_ptr<const Mesh> Mesh::Cylinder() {
  static const std::shared_ptr<const Mesh> mesh = PrimitiveMeshes::MakeCylinder(40);
  return mesh;
}

std::shared_ptr<const Mesh> Mesh::Quad() {
  static const std::shared_ptr<const Mesh> mesh = PrimitiveMeshes::MakeQuad();
  return mesh;
}

std::shared_ptr<const Mesh> Mesh::Builtin(std::string_view name) {
  if (name == "Cube") {
    return Cube();
  }
  if (name == "Sphere") {
    return Sphere();
  }
  if (name == "Plane") {
    return Plane();
  }
  if (name == "Cylinder") {
    return Cylinder();
  }
  if (name == "Quad") {
    return Quad();
  }
  // The names are case-sensitive, so 'cube' ends up here and the caller must handle null.
  return nullptr;
}

}  // namespace Engine
