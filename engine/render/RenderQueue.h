#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderGather.h"

namespace Engine {

class Runtime;
class Mesh;

// A run of instances of one mesh, drawn with one call.
struct DrawBatch {
  const Mesh* mesh = nullptr;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  bool transparent = false;
};

// Turns the enabled mesh renderers (and cube particles) of a runtime into as few instanced draws as possible: one per
// mesh for opaque surfaces and one per mesh for transparent ones (farthest first inside it; the shadow pass, which
// does not blend, draws both in one), whatever the materials, since colours and flags travel with each instance.
// Materials with instancing off get draws of their own. Keeps its storage between frames, so a frame allocates nothing
// once the scene has reached its size.
class RenderQueue {
 public:
  enum class Pass {
    Camera,  // everything visible in the frustum
    Shadow,  // shadow casters in the light's box
  };

  // From what the queue gathers itself.
  void Build(const Runtime* runtime, const Mat4& viewProjection, Vec3 eye, Pass pass);
  // From the frame's gathering, which must outlive the queue's use of its instances.
  void Build(const RenderGather& gather, const Mat4& viewProjection, Vec3 eye, Pass pass);

  const std::vector<InstanceData>& instances() const { return _instances; }
  const std::vector<DrawBatch>& batches() const { return _batches; }
  int culledCount() const { return _culled; }

 private:
  struct SortItem {
    std::uint64_t group;
    float depth;
    std::uint32_t index;
    std::uint32_t slot = 0;  // its group's place in _groups while grouping
  };
  struct Group {
    std::uint64_t key;
    std::uint32_t count;
    std::uint32_t next;  // where its next item goes
  };

  void Sort();
  static bool DrawOrder(const SortItem& a, const SortItem& b);
  // Puts the items in draw order by grouping them; false (and the items untouched) when there are too many groups.
  bool GroupInPlace();
  // Sorts a run of transparent items of one group, farthest first.
  void SortByDepth(std::uint32_t first, std::uint32_t count);

  RenderGather _ownGather;
  const RenderGather* _gather = nullptr;
  std::vector<InstanceData> _instances;
  std::vector<SortItem> _items;
  std::vector<DrawBatch> _batches;
  std::vector<Group> _groups;
  std::vector<std::uint32_t> _groupOrder;
  std::vector<SortItem> _grouped;
  std::vector<std::uint64_t> _depthKeys;
  std::vector<std::uint64_t> _depthScratch;
  std::vector<SortItem> _depthSorted;
  int _culled = 0;
};

}  // namespace Engine
