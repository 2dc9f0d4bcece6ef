/*
 * Ties a collider component to a Bullet shape borrowed from a ShapeCache, and to a collision
 * object made on first use. UpdateShape takes a shape for the clamped world size and remembers the
 * scale it was built under; ShapeOutdated uses that memory to avoid working the size out again.
 * Transforms, group and mask are read afresh on each call.
 */
#include "engine/physics/detail/ColliderImpl.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletMemory.h"
#include "engine/physics/detail/ShapeCache.h"

namespace Engine::Detail {
namespace {
// Bullet degenerates on shapes of no size; a zero-sized collider is kept a hair thick.
constexpr float MinHalfExtent = 1e-3f;

// Sizes are compared after this clamp: half extents of 0 and 0.0005 both become 0.001, so going
// from one to the other keeps the shape.
Vec3 Clamped(Vec3 h) {
  return Vec3::Max(h, Vec3{MinHalfExtent, MinHalfExtent, MinHalfExtent});
}
}  // namespace

ColliderImpl::ColliderImpl(Collider& o) : owner(o) {
  BulletMemory::Install();
  tag.collider = this;
}

ColliderImpl::~ColliderImpl() = default;

btCollisionObject& ColliderImpl::OwnObject() {
  if (!_object) {
    _object = std::make_unique<btCollisionObject>();
    _object->setUserPointer(&tag);
    _object->setCollisionShape(_shape);
  }
  return *_object;
}

// The node's own version is left out on purpose of the comparison: moving or turning the node
// itself cannot change its size, so only its local scale and its parent count.
bool ColliderImpl::ScaleAsSeen() const {
  if (!_scaleSeen || node->localScale() != _localScaleSeen) {
    return false;
  }
  const SceneNode* parent = node->parent();
  return parent == _parentSeen && (parent == nullptr || parent->transformVersion() == _parentVersionSeen);
}

void ColliderImpl::RememberScale() const {
  const SceneNode* parent = node->parent();
  _scaleSeen = true;
  _localScaleSeen = node->localScale();
  _parentSeen = parent;
  _parentVersionSeen = parent != nullptr ? parent->transformVersion() : 0;
}

bool ColliderImpl::ShapeOutdated() const {
  if (_shape == nullptr) {
    return true;
  }
  if (ScaleAsSeen()) {
    return false;
  }
  if (Clamped(owner.WorldHalfExtents()) != _builtHalfExtents) {
    return true;
  }
  // The size came out the same, so the new scale is remembered and the next call can stop at
  // ScaleAsSeen.
  RememberScale();
  return false;
}

bool ColliderImpl::UpdateShape(ShapeCache& cache) {
  // Worked out in full: the size itself may have changed, which the scale seen does not tell.
  const Vec3 h = Clamped(owner.WorldHalfExtents());
  if (_shape != nullptr && h == _builtHalfExtents) {
    RememberScale();
    return false;
  }
  btConvexInternalShape* shape = cache.Acquire(owner.shape(), h);
  ReleaseShape();
  _shape = shape;
  _cache = &cache;
  _builtHalfExtents = h;
  // Must follow ReleaseShape, which clears _scaleSeen.
  RememberScale();
  if (_object) {
    _object->setCollisionShape(_shape);
  }
  return true;
}

void ColliderImpl::ReleaseShape() {
  if (_shape != nullptr) {
    _cache->Release(_shape);
    _shape = nullptr;
    _cache = nullptr;
    _scaleSeen = false;
    if (_object) {
      _object->setCollisionShape(nullptr);
    }
  }
}

btTransform ColliderImpl::WorldTransform() const {
  const SceneNode& n = owner.node();
  return ToBt(n.TransformPoint(owner.center()), n.rotation());
}

btTransform ColliderImpl::TransformRelativeTo(const SceneNode& bodyNode) const {
  const btTransform bodyTransform = ToBt(bodyNode.position(), bodyNode.rotation());
  // Inverse of the body's transform times the part's: unrotated, a body at x = 5 and a part at x =
  // 7 give 2.
  return bodyTransform.inverseTimes(WorldTransform());
}

bool ColliderImpl::SitsAtOrigin(const SceneNode& bodyNode) const {
  return &owner.node() == &bodyNode && owner.center() == Vec3::Zero();
}

int ColliderImpl::Group() const {
  return static_cast<int>(LayerBits::Bit(owner.sceneObject().layer()));
}

int ColliderImpl::Mask(const PhysicsSettings& settings) const {
  return static_cast<int>(settings.collisionMatrix[static_cast<std::size_t>(owner.sceneObject().layer())].bits);
}

std::uint32_t ColliderImpl::nodeVersion() const {
  return node->transformVersion();
}

}  // namespace Engine::Detail
