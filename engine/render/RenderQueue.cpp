#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <array>
#include <bit>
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
  _pass = pass;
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
  // The shadow map takes depth alone, unblended: there, transparent instances join the opaque ones of their mesh,
  // in any order.
  const bool blended = transparent && _pass == Pass::Camera;
  const std::uint64_t group = (blended ? (1ull << 63) : 0ull) | meshBits | (instanced ? 0u : ++_breaker);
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
  if (!GroupInPlace()) {
    std::sort(_items.begin(), _items.end(), DrawOrder);
  }
  _instances.resize(_items.size());
  for (std::size_t i = 0; i < _items.size(); ++i) {
    _instances[i] = _unsorted[_items[i].index];
    if (i == 0 || _items[i].group != _items[i - 1].group) {
      _batches.push_back({_items[i].mesh, static_cast<std::uint32_t>(i), 0, (_items[i].group >> 63) != 0});
    }
    ++_batches.back().count;
  }
}

bool RenderQueue::DrawOrder(const SortItem& a, const SortItem& b) {
  if (a.group != b.group) {
    return a.group < b.group;
  }
  // Transparent surfaces blend correctly only over what lies behind them: farthest first.
  if ((a.group >> 63) != 0 && a.depth != b.depth) {
    return a.depth > b.depth;
  }
  return a.index < b.index;
}

bool RenderQueue::GroupInPlace() {
  // Thousands of debris cubes share a handful of groups: count each group's items, lay the groups out in key order
  // and move every item into its group's run, in the order it came (the order a full sort gives within a group).
  // Only transparent runs need sorting further. Renderers whose material is not instanced are groups of their own;
  // with many of those the full sort is cheaper than this.
  constexpr std::size_t MaxGroups = 64;
  _groups.clear();
  std::size_t last = 0;
  for (SortItem& item : _items) {
    if (_groups.empty() || _groups[last].key != item.group) {
      last = 0;
      while (last < _groups.size() && _groups[last].key != item.group) {
        ++last;
      }
      if (last == _groups.size()) {
        if (_groups.size() == MaxGroups) {
          return false;
        }
        _groups.push_back({item.group, 0, 0});
      }
    }
    ++_groups[last].count;
    item.slot = static_cast<std::uint32_t>(last);
  }
  _groupOrder.resize(_groups.size());
  for (std::uint32_t g = 0; g < _groupOrder.size(); ++g) {
    _groupOrder[g] = g;
  }
  std::sort(_groupOrder.begin(), _groupOrder.end(),
            [this](std::uint32_t a, std::uint32_t b) { return _groups[a].key < _groups[b].key; });
  std::uint32_t offset = 0;
  for (const std::uint32_t g : _groupOrder) {
    _groups[g].next = offset;
    offset += _groups[g].count;
  }
  _grouped.resize(_items.size());
  for (const SortItem& item : _items) {
    _grouped[_groups[item.slot].next++] = item;
  }
  for (const Group& g : _groups) {
    if ((g.key >> 63) != 0) {
      SortByDepth(g.next - g.count, g.count);
    }
  }
  _items.swap(_grouped);
  return true;
}

void RenderQueue::SortByDepth(std::uint32_t first, std::uint32_t count) {
  // Farthest first, then in the order they came. A fading debris field is thousands of transparent cubes: a radix
  // sort of the depths' bits (four stable passes of a byte each) costs a few array walks where a comparison sort
  // stalls on every unpredictable branch. Depths are squared distances, never negative, and the bits of a
  // non-negative float order as the float does; inverted, they order farthest first.
  _depthKeys.resize(count);
  _depthScratch.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t depthBits = std::bit_cast<std::uint32_t>(_grouped[first + i].depth);
    _depthKeys[i] = (static_cast<std::uint64_t>(~depthBits) << 32) | i;
  }
  for (int shift = 32; shift < 64; shift += 8) {
    std::array<std::uint32_t, 257> starts{};
    for (const std::uint64_t key : _depthKeys) {
      ++starts[((key >> shift) & 0xffu) + 1];
    }
    for (std::size_t b = 1; b < starts.size(); ++b) {
      starts[b] += starts[b - 1];
    }
    for (const std::uint64_t key : _depthKeys) {
      _depthScratch[starts[(key >> shift) & 0xffu]++] = key;
    }
    _depthKeys.swap(_depthScratch);
  }
  _depthSorted.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    _depthSorted[i] = _grouped[first + static_cast<std::uint32_t>(_depthKeys[i] & 0xffffffffu)];
  }
  std::copy(_depthSorted.begin(), _depthSorted.end(), _grouped.begin() + first);
}

}  // namespace Engine
