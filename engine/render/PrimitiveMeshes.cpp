/*
 * Generates the vertices and indices of simple shapes, centred on the origin and one unit across.
 * Each function fills a local Builder through Add, Triangle or Quad and ends with Build, which
 * turns the collected data into a mesh. Triangle settles the winding from the vertex normals, so
 * the functions may list corners in either direction around a face.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace Engine::PrimitiveMeshes {

namespace {

// Collects vertices and triangles; each triangle is wound so that its front faces along its vertices' normals.
class Builder {
 public:
  std::uint32_t Add(Vec3 position, Vec3 normal) {
    _vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(_vertices.size() - 1);
  }

  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 pa = _vertices[a].position;
    // The sum needs no normalising, since only the sign of the dot product counts.
    const Vec3 n = _vertices[a].normal + _vertices[b].normal + _vertices[c].normal;
    // Seen from the front, this engine's left-handed view makes a counter-clockwise triangle's cross product point
    // away from the viewer, that is against the normal.
    if (Vec3::Dot(Vec3::Cross(_vertices[b].position - pa, _vertices[c].position - pa), n) > 0.0f) {
      // On the cube's +X face the edges (0, 1, 0) and (0, 1, 1) cross to (1, 0, 0), along the
      // normal, so corners 0, 1, 2 are stored as 0, 2, 1.
      std::swap(b, c);
    }
    _indices.insert(_indices.end(), {a, b, c});
  }

  // Corners in order around the quad.
  void Quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal) {
    // The four vertices belong to this quad alone, which keeps its normal flat and the edges
    // between faces sharp.
    const std::uint32_t a = Add(p0, normal);
    const std::uint32_t b = Add(p1, normal);
    const std::uint32_t c = Add(p2, normal);
    const std::uint32_t d = Add(p3, normal);
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // Gives up the builder's vectors to the mesh, so it comes last and once per builder.
  std::shared_ptr<Mesh> Build(std::string name) {
    return std::make_shared<Mesh>(std::move(name), std::move(_vertices), std::move(_indices));
  }

 private:
  std::vector<Mesh::Vertex> _vertices;
  std::vector<std::uint32_t> _indices;
};

}  // namespace

std::shared_ptr<Mesh> MakeCube() {
  Builder b;
  constexpr float h = 0.5f;
  b.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  b.Quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  b.Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  b.Quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  b.Quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  b.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  return b.Build("Cube");
}

// Needs at least 3 segments and 2 rings to enclose a volume; zero for either would divide by zero
// below.
std::shared_ptr<Mesh> MakeSphere(int segments, int rings) {
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    const float polar = Pi * static_cast<float>(r) / static_cast<float>(rings);
    // The last column repeats the position of the first, so s + 1 is a valid index for every
    // segment without wrapping around. With 24 segments a ring has 25 vertices, which is the
    // stride used by the index lambda.
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
      b.Add(n * 0.5f, n);
    }
  }
  const auto at = [segments](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // All vertices of the first ring lie on the top pole, and those of the last on the bottom
      // one, so one triangle of each cell there would have no area and is left out. 24 segments
      // and 16 rings give 2 * 24 * 15 = 720 triangles.
      if (r != 0) {
        b.Triangle(at(r, s), at(r, s + 1), at(r + 1, s));
      }
      if (r != rings - 1) {
        b.Triangle(at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
      }
    }
  }
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> MakePlane() {
  Builder b;
  b.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  return b.Build("Plane");
}

std::shared_ptr<Mesh> MakeCylinder(int segments) {
  Builder b;
  const auto ring = [segments](int s) {
    const float a = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
    return Vec3{std::cos(a), 0, std::sin(a)};
  };
  for (int s = 0; s < segments; ++s) {
    const Vec3 n0 = ring(s);
    const Vec3 n1 = ring(s + 1);
    // Neighbouring segments repeat the vertices on their common edge with the same outward normal,
    // so the side still shades as round.
    const std::uint32_t a = b.Add(n0 * 0.5f + Vec3{0, -0.5f, 0}, n0);
    const std::uint32_t c = b.Add(n1 * 0.5f + Vec3{0, -0.5f, 0}, n1);
    const std::uint32_t d = b.Add(n1 * 0.5f + Vec3{0, 0.5f, 0}, n1);
    const std::uint32_t e = b.Add(n0 * 0.5f + Vec3{0, 0.5f, 0}, n0);
    b.Triangle(a, c, d);
    b.Triangle(a, d, e);
  }
  // The caps add rim vertices of their own, because their normals point straight up or down (y * 2
  // is 1 or -1) while the side's point outward.
  for (const float y : {0.5f, -0.5f}) {
    const Vec3 n{0, y * 2.0f, 0};
    const std::uint32_t centre = b.Add({0, y, 0}, n);
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t p = b.Add(ring(s) * 0.5f + Vec3{0, y, 0}, n);
      const std::uint32_t q = b.Add(ring(s + 1) * 0.5f + Vec3{0, y, 0}, n);
      b.Triangle(centre, p, q);
    }
  }
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> MakeQuad() {
  Builder b;
  b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
  return b.Build("Quad");
}

}  // namespace Engine::PrimitiveMeshes
