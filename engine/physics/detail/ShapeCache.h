#pragma once
#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/FlatMap.h"

namespace Engine::Detail {

// One Bullet shape per distinct size, shared by every collider of that size in a world: a thousand debris cubes read
// one shape instead of a thousand (Bullet's narrowphase reads the shape of every touching pair, every step). Shapes
// are never changed once made; a collider whose size changes takes another one. A shape goes when its last user
// does (the memory returns to Bullet's pool, so this costs no system allocation).
class ShapeCache {
 public:
  ShapeCache() = default;
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // The shape for a box of these half sizes or a sphere of radius halfExtents.x, counted as used until Release.
  btConvexInternalShape* Acquire(ColliderShape kind, Vec3 halfExtents);
  void Release(const btConvexInternalShape* shape);

 private:
  struct Key {
    std::uint32_t kind = 0;
    float x = 0, y = 0, z = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::uint64_t operator()(const Key& k) const;
  };
  struct PointerHash {
    std::uint64_t operator()(std::uintptr_t p) const { return MixBits(p); }
  };
  struct Entry {
    Key key;
    std::unique_ptr<btConvexInternalShape> shape;
    int users = 0;
  };

  FlatMap<Key, std::uint32_t, KeyHash> _bySize;
  FlatMap<std::uintptr_t, std::uint32_t, PointerHash> _byShape;
  std::vector<Entry> _entries;
  std::vector<std::uint32_t> _free;
};

}  // namespace Engine::Detail
