/*
 * Flattens mesh renderers and cube particles into two lists: entries hold a culling sphere and a
 * range of drawables, and drawables hold the instance data. Collect empties both lists, then
 * appends renderers first and particles second, so an entry's range holds only until the next
 * Collect. Both paths must set every field of a Drawable, since it starts uninitialised.
 */
#include "engine/render/RenderGather.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneNode.h"
#include "engine/math/Mat4.h"
#include "engine/render/DrawnParticles.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshRendererList.h"

namespace Engine {
namespace {

// Powers of two stay distinct when added into one float: 3 means both.
constexpr float LitFlag = 1.0f;
constexpr float ReceiveShadowsFlag = 2.0f;

// Length of the longest of the three axis columns, compared as squares so that one root is enough:
// a scale of (1, 3, 2) gives 3.
float MaxScale(const Mat4& m) {
  float best = 0.0f;
  for (int c = 0; c < 3; ++c) {
    best = std::max(best, m.At(0, c) * m.At(0, c) + m.At(1, c) * m.At(1, c) + m.At(2, c) * m.At(2, c));
  }
  return std::sqrt(best);
}

void WriteInstance(InstanceData& d, const Mat4& model, const float color[4], const float extra[4]) {
  for (int c = 0; c < 4; ++c) {
    d.row0[c] = model.At(0, c);
    d.row1[c] = model.At(1, c);
    d.row2[c] = model.At(2, c);
    d.color[c] = color[c];
    d.extra[c] = extra[c];
  }
}

}  // namespace

void RenderGather::Collect(const Runtime* runtime) {
  _entries.clear();
  _drawables.clear();
  CollectRenderers(runtime);
  CollectParticleCubes(runtime);
}

void RenderGather::CollectRenderers(const Runtime* runtime) {
  // Thousands of debris cubes share a mesh: its bounds' radius is worked out once per run of them.
  const Mesh* lastMesh = nullptr;
  float meshRadius = 0.0f;
  for (const MeshRendererList::Slot& slot : MeshRendererList::slots()) {
    if (slot.renderer == nullptr || slot.runtime != runtime) {
      continue;
    }
    const MeshRenderer& r = *slot.renderer;
    if (r.mesh == nullptr || r.materials.empty()) {
      continue;
    }
    const Mesh& mesh = *r.mesh;
    if (&mesh != lastMesh) {
      lastMesh = &mesh;
      meshRadius = mesh.bounds().extents.Length();
    }
    const Mat4& model = slot.node->localToWorld();
    const auto first = static_cast<std::uint32_t>(_drawables.size());
    for (const auto& material : r.materials) {
      const Material* m = material.get();
      if (m == nullptr) {
        continue;
      }
      const float color[4] = {m->color.r, m->color.g, m->color.b, m->color.a};
      const float flags = (m->lit ? LitFlag : 0.0f) + (r.receiveShadows ? ReceiveShadowsFlag : 0.0f);
      const float extra[4] = {m->emissionColor.r, m->emissionColor.g, m->emissionColor.b, flags};
      Drawable& d = _drawables.emplace_back();
      WriteInstance(d.data, model, color, extra);
      d.mesh = &mesh;
      d.transparent = m->transparent;
      d.instanced = m->enableInstancing;
      // Only transparent materials lose their shadow by alpha: at 0.4 a transparent one casts
      // none, while an opaque one still does.
      d.castsShadows = !(m->transparent && m->color.a < 0.5f);
    }
    Entry& e = _entries.emplace_back();
    e.centre = model.TransformPoint(mesh.bounds().center);
    // The largest scale keeps the sphere around the mesh under uneven scaling: radius 0.866 at
    // scale (1, 3, 2) becomes about 2.6.
    e.radius = meshRadius * MaxScale(model);
    e.first = first;
    // Null materials were skipped, so the count comes from the growth of the list, not from the
    // number of materials; it is 0 when all were null.
    e.count = static_cast<std::uint32_t>(_drawables.size()) - first;
    e.castsShadows = r.castShadows;
    e.isRenderer = true;
  }
}

void RenderGather::CollectParticleCubes(const Runtime* runtime) {
  const Mesh* cube = Mesh::Cube().get();
  ForEachDrawnParticle(
      runtime, ParticleObject::RenderMode::Cube,
      [&](const Particle& particle, const ParticleLook& look, float size, ColorRGBA c) {
        const Mat4 model =
            Mat4::TRS(particle.position, Quat::Euler(look.spin, look.spin * 0.7f, 0.0f), Vec3{size, size, size});
        const float color[4] = {c.r, c.g, c.b, c.a};
        const float extra[4] = {0.0f, 0.0f, 0.0f, LitFlag + ReceiveShadowsFlag};
        // A unit cube's corners lie 0.866 from its centre, so a radius of the full size covers it
        // at any spin. The index is read before the drawable is added, and so points at it.
        _entries.push_back({particle.position, size, static_cast<std::uint32_t>(_drawables.size()), 1, true, false});
        Drawable& d = _drawables.emplace_back();
        WriteInstance(d.data, model, color, extra);
        d.mesh = cube;
        d.transparent = c.a < 0.999f;
        d.instanced = true;
        d.castsShadows = c.a >= 0.5f;
      });
}

}  // namespace Engine
