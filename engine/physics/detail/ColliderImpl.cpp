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

Vec3 Clamped(Vec3 h) {
  return Vec3::Max(h, Vec3{MinHalfExtent, MinHalfExtent, MinHalfExtent});
}
}  // namespace

ColliderImpl::ColliderImpl(Collider& o) : owner(o) {
  BulletMemory::Install();
  tag.collider = this;
  object.setUserPointer(&tag);
}

ColliderImpl::~ColliderImpl() = default;

bool ColliderImpl::ShapeOutdated() const {
  return _shape == nullptr || Clamped(owner.WorldHalfExtents()) != _builtHalfExtents;
}

bool ColliderImpl::UpdateShape(ShapeCache& cache) {
  if (!ShapeOutdated()) {
    return false;
  }
  const Vec3 h = Clamped(owner.WorldHalfExtents());
  btConvexInternalShape* shape = cache.Acquire(owner.shape(), h);
  ReleaseShape();
  _shape = shape;
  _cache = &cache;
  _builtHalfExtents = h;
  object.setCollisionShape(_shape);
  return true;
}

void ColliderImpl::ReleaseShape() {
  if (_shape != nullptr) {
    _cache->Release(_shape);
    _shape = nullptr;
    _cache = nullptr;
    object.setCollisionShape(nullptr);
  }
}

btTransform ColliderImpl::WorldTransform() const {
  const SceneNode& n = owner.node();
  return ToBt(n.TransformPoint(owner.center()), n.rotation());
}

btTransform ColliderImpl::TransformRelativeTo(const SceneNode& bodyNode) const {
  const btTransform bodyTransform = ToBt(bodyNode.position(), bodyNode.rotation());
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
