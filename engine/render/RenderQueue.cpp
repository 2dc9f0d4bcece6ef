#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneNode.h"
#include "engine/render/ComponentList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleObject.h"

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

}  // namespace

void RenderQueue::Build(const Runtime* runtime, const Mat4& viewProjection, Vec3 eye, Pass pass) {
  _frustum = Frustum(viewProjection);
  _unsorted.clear();
  _items.clear();
  _batches.clear();
  _breaker = 0;
  _culled = 0;
  AddRenderers(runtime, pass, eye);
  AddParticleCubes(runtime, pass, eye);
  Sort();
}

void RenderQueue::Add(const Mesh* mesh, const Mat4& model, const float color[4], const float extra[4], bool transparent,
                      bool instanced, Vec3 eye) {
  InstanceData d;
  for (int c = 0; c < 4; ++c) {
    d.row0[c] = model.At(0, c);
    d.row1[c] = model.At(1, c);
    d.row2[c] = model.At(2, c);
    d.color[c] = color[c];
    d.extra[c] = extra[c];
  }
  const std::uint64_t meshBits = static_cast<std::uint64_t>(mesh->id() & 0x7fffffffu) << 32;
  const std::uint64_t group = (transparent ? (1ull << 63) : 0ull) | meshBits | (instanced ? 0u : ++_breaker);
  const Vec3 centre{model.At(0, 3), model.At(1, 3), model.At(2, 3)};
  _items.push_back({group, (centre - eye).SqrLength(), static_cast<std::uint32_t>(_unsorted.size()), mesh});
  _unsorted.push_back(d);
}

void RenderQueue::AddRenderers(const Runtime* runtime, Pass pass, Vec3 eye) {
  for (const MeshRenderer* r : ComponentList<MeshRenderer>::items()) {
    if (r->runtime() != runtime || r->mesh == nullptr || r->materials.empty()) {
      continue;
    }
    if (pass == Pass::Shadow && !r->castShadows) {
      continue;
    }
    const Mesh& mesh = *r->mesh;
    const Mat4& model = r->node().localToWorld();
    const Vec3 centre = model.TransformPoint(mesh.bounds().center);
    if (!_frustum.Intersects(centre, mesh.bounds().extents.Length() * MaxScale(model))) {
      ++_culled;
      continue;
    }
    for (const auto& slot : r->materials) {
      const Material* m = slot.get();
      if (m == nullptr) {
        continue;
      }
      // Nearly invisible surfaces stop casting shadows, so a fading cube's shadow goes halfway through its fade.
      if (pass == Pass::Shadow && m->transparent && m->color.a < 0.5f) {
        continue;
      }
      const float color[4] = {m->color.r, m->color.g, m->color.b, m->color.a};
      const float flags = (m->lit ? LitFlag : 0.0f) + (r->receiveShadows ? ReceiveShadowsFlag : 0.0f);
      const float extra[4] = {m->emissionColor.r, m->emissionColor.g, m->emissionColor.b, flags};
      Add(&mesh, model, color, extra, m->transparent, m->enableInstancing, eye);
    }
  }
}

void RenderQueue::AddParticleCubes(const Runtime* runtime, Pass pass, Vec3 eye) {
  const Mesh* cube = Mesh::Cube().get();
  for (const ParticleObject* p : ComponentList<ParticleObject>::items()) {
    if (p->runtime() != runtime || p->renderMode != ParticleObject::RenderMode::Cube) {
      continue;
    }
    for (const ParticleObject::Particle& particle : p->particles()) {
      const float size = p->SizeOf(particle);
      const ColorRGBA c = p->ColorOf(particle);
      if (size <= 0.0f || !_frustum.Intersects(particle.position, size)) {
        continue;
      }
      const bool transparent = c.a < 0.999f;
      if (pass == Pass::Shadow && c.a < 0.5f) {
        continue;
      }
      const Mat4 model =
          Mat4::TRS(particle.position, Quat::Euler(particle.spin, particle.spin * 0.7f, 0.0f), Vec3{size, size, size});
      const float color[4] = {c.r, c.g, c.b, c.a};
      const float extra[4] = {0.0f, 0.0f, 0.0f, LitFlag + ReceiveShadowsFlag};
      Add(cube, model, color, extra, transparent, true, eye);
    }
  }
}

void RenderQueue::Sort() {
  std::sort(_items.begin(), _items.end(), [](const SortItem& a, const SortItem& b) {
    if (a.group != b.group) {
      return a.group < b.group;
    }
    // Transparent surfaces blend correctly only over what lies behind them: farthest first.
    if ((a.group >> 63) != 0 && a.depth != b.depth) {
      return a.depth > b.depth;
    }
    return a.index < b.index;
  });
  _instances.resize(_items.size());
  for (std::size_t i = 0; i < _items.size(); ++i) {
    _instances[i] = _unsorted[_items[i].index];
    if (i == 0 || _items[i].group != _items[i - 1].group) {
      _batches.push_back({_items[i].mesh, static_cast<std::uint32_t>(i), 0, (_items[i].group >> 63) != 0});
    }
    ++_batches.back().count;
  }
}

}  // namespace Engine
