#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <array>
#include <bit>

#include "engine/render/Mesh.h"

namespace Engine {

void RenderQueue::Build(const Runtime* runtime, const Mat4& viewProjection, Vec3 eye, Pass pass) {
  _ownGather.Collect(runtime);
  Build(_ownGather, viewProjection, eye, pass);
}

void RenderQueue::Build(const RenderGather& gather, const Mat4& viewProjection, Vec3 eye, Pass pass) {
  const Frustum frustum(viewProjection);
  _gather = &gather;
  _items.clear();
  _batches.clear();
  std::uint32_t breaker = 0;
  _culled = 0;
  const auto& drawables = gather.drawables();
  for (const RenderGather::Entry& e : gather.entries()) {
    if (pass == Pass::Shadow && !e.castsShadows) {
      continue;
    }
    if (!frustum.Intersects(e.centre, e.radius)) {
      _culled += e.isRenderer ? 1 : 0;
      continue;
    }
    for (std::uint32_t i = e.first; i < e.first + e.count; ++i) {
      const RenderGather::Drawable& d = drawables[i];
      if (pass == Pass::Shadow && !d.castsShadows) {
        continue;
      }
      const std::uint64_t meshBits = static_cast<std::uint64_t>(d.mesh->id() & 0x7fffffffu) << 32;
      // The shadow map takes depth alone, unblended: there, transparent instances join the opaque ones of their
      // mesh, in any order.
      const bool blended = d.transparent && pass == Pass::Camera;
      const std::uint64_t group = (blended ? (1ull << 63) : 0ull) | meshBits | (d.instanced ? 0u : ++breaker);
      const Vec3 at{d.data.row0[3], d.data.row1[3], d.data.row2[3]};
      _items.push_back({group, (at - eye).SqrLength(), i});
    }
  }
  Sort();
}

void RenderQueue::Sort() {
  if (!GroupInPlace()) {
    std::sort(_items.begin(), _items.end(), DrawOrder);
  }
  _instances.resize(_items.size());
  const auto& drawables = _gather->drawables();
  for (std::size_t i = 0; i < _items.size(); ++i) {
    const RenderGather::Drawable& d = drawables[_items[i].index];
    _instances[i] = d.data;
    if (i == 0 || _items[i].group != _items[i - 1].group) {
      _batches.push_back({d.mesh, static_cast<std::uint32_t>(i), 0, (_items[i].group >> 63) != 0});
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
    // Depths close together share their high bytes: a pass where every key has the same byte would move nothing.
    if (starts[((_depthKeys[0] >> shift) & 0xffu) + 1] == count) {
      continue;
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
