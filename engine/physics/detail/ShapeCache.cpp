/*
 * Hands out one counted Bullet shape per kind and size. Acquire looks the key up by size and
 * builds a shape only on a miss; Release finds the entry by address and destroys the shape with
 * its last user. Both maps hold indexes into one entry table, whose emptied places are reused.
 */
#include "engine/physics/detail/ShapeCache.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <bit>

#include "engine/physics/detail/BulletMath.h"

namespace Engine::Detail {
namespace {
constexpr float DefaultMargin = 0.04f;

std::unique_ptr<btConvexInternalShape> MakeShape(ColliderShape kind, Vec3 h) {
  if (kind == ColliderShape::Sphere) {
    return std::make_unique<btSphereShape>(h.x);
  }
  // With a smallest half size of 0.02 the margin becomes 0.01 instead of 0.04.
  auto box = std::make_unique<btBoxShape>(ToBt(h));
  // Bullet keeps the margin inside the box; a small box needs a smaller one, or its inner size turns negative.
  box->setMargin(std::min(DefaultMargin, 0.5f * std::min({h.x, h.y, h.z})));
  return box;
}
}  // namespace

std::uint64_t ShapeCache::KeyHash::operator()(const Key& k) const {
  const std::uint64_t a =
      (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(k.x)) << 32) | std::bit_cast<std::uint32_t>(k.y);
  const std::uint64_t b = (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(k.z)) << 32) | k.kind;
  // The second word is mixed before the xor; otherwise the upper halves would cancel out whenever
  // x equals z.
  return MixBits(a ^ MixBits(b));
}

btConvexInternalShape* ShapeCache::Acquire(ColliderShape kind, Vec3 h) {
  const Key key{static_cast<std::uint32_t>(kind), h.x, h.y, h.z};
  std::uint32_t index;
  if (const std::uint32_t* found = _bySize.Find(key)) {
    index = *found;
  } else {
    if (!_free.empty()) {
      index = _free.back();
      _free.pop_back();
    } else {
      index = static_cast<std::uint32_t>(_entries.size());
      _entries.emplace_back();
      _free.reserve(_entries.capacity());  // never more free entries than entries
    }
    // Starts with zero users, since the count below is raised for new and found shapes alike.
    _entries[index] = Entry{key, MakeShape(kind, h), 0};
    _bySize.Insert(key, index);
    _byShape.Insert(reinterpret_cast<std::uintptr_t>(_entries[index].shape.get()), index);
  }
  Entry& e = _entries[index];
  ++e.users;
  return e.shape.get();
}

void ShapeCache::Release(const btConvexInternalShape* shape) {
  if (shape == nullptr) {
    return;
  }
  const auto address = reinterpret_cast<std::uintptr_t>(shape);
  const std::uint32_t* found = _byShape.Find(address);
  if (found == nullptr) {
    return;
  }
  const std::uint32_t index = *found;
  Entry& e = _entries[index];
  if (--e.users > 0) {
    return;
  }
  // The entry stays in the table, emptied, so that the indexes both maps hold for other shapes
  // remain valid.
  _byShape.Erase(address);
  _bySize.Erase(e.key);
  e.shape.reset();
  _free.push_back(index);
}

}  // namespace Engine::Detail
