#include "engine/render/RenderGather.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneNode.h"
#include "engine/math/Mat4.h"
#include "engine/render/ComponentList.h"
#include "engine/render/DrawnParticles.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
namespace {

constexpr float LitFlag = 1.0f;
constexpr float ReceiveShadowsFlag = 2.0f;

float MaxScale(const Mat4& m) {
  float best = 0.0f;
  for (int c = 0; c < 3; ++c) {
    const float len = std::sqrt(m.At(0, c) * m.At(0, c) + m.At(1, c) * m.At(1, c) + m.At(2, c) * m.At(2, c));
    best = std::max(best, len);
  }
  return best;
}

InstanceData Instance(const Mat4& model, const float color[4], const float extra[4]) {
  InstanceData d;
  for (int c = 0; c < 4; ++c) {
    d.row0[c] = model.At(0, c);
    d.row1[c] = model.At(1, c);
    d.row2[c] = model.At(2, c);
    d.color[c] = color[c];
    d.extra[c] = extra[c];
  }
  return d;
}

}  // namespace

void RenderGather::Collect(const Runtime* runtime) {
  _entries.clear();
  _drawables.clear();
  CollectRenderers(runtime);
  CollectParticleCubes(runtime);
}

void RenderGather::CollectRenderers(const Runtime* runtime) {
  for (const MeshRenderer* r : ComponentList<MeshRenderer>::items()) {
    if (r->runtime() != runtime || r->mesh == nullptr || r->materials.empty()) {
      continue;
    }
    const Mesh& mesh = *r->mesh;
    const Mat4& model = r->node().localToWorld();
    Entry e;
    e.centre = model.TransformPoint(mesh.bounds().center);
    e.radius = mesh.bounds().extents.Length() * MaxScale(model);
    e.first = static_cast<std::uint32_t>(_drawables.size());
    e.castsShadows = r->castShadows;
    e.isRenderer = true;
    for (const auto& slot : r->materials) {
      const Material* m = slot.get();
      if (m == nullptr) {
        continue;
      }
      const float color[4] = {m->color.r, m->color.g, m->color.b, m->color.a};
      const float flags = (m->lit ? LitFlag : 0.0f) + (r->receiveShadows ? ReceiveShadowsFlag : 0.0f);
      const float extra[4] = {m->emissionColor.r, m->emissionColor.g, m->emissionColor.b, flags};
      _drawables.push_back({Instance(model, color, extra), &mesh, m->transparent, m->enableInstancing,
                            !(m->transparent && m->color.a < 0.5f)});
    }
    e.count = static_cast<std::uint32_t>(_drawables.size()) - e.first;
    _entries.push_back(e);
  }
}

void RenderGather::CollectParticleCubes(const Runtime* runtime) {
  const Mesh* cube = Mesh::Cube().get();
  ForEachDrawnParticle(
      runtime, ParticleObject::RenderMode::Cube,
      [&](const ParticleObject::Particle& particle, float size, ColorRGBA c) {
        const Mat4 model = Mat4::TRS(particle.position, Quat::Euler(particle.spin, particle.spin * 0.7f, 0.0f),
                                     Vec3{size, size, size});
        const float color[4] = {c.r, c.g, c.b, c.a};
        const float extra[4] = {0.0f, 0.0f, 0.0f, LitFlag + ReceiveShadowsFlag};
        _entries.push_back({particle.position, size, static_cast<std::uint32_t>(_drawables.size()), 1, true, false});
        _drawables.push_back({Instance(model, color, extra), cube, c.a < 0.999f, true, c.a >= 0.5f});
      });
}

}  // namespace Engine
