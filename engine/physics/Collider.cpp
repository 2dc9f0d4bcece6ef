/*
 * Feeds a collider's shape, place and trigger flag to the collision world. Enabling looks up the
 * world of the runtime and adds the private impl to it, and disabling, destroying or the
 * destructor takes it out. The impl's world pointer tells whether the collider is in: while it is
 * null, setters only store their value. While it is set, changes of field or layer go through
 * Refresh, and a new parent goes through a reattach.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BodyImpl.h"
#include "engine/physics/detail/ColliderImpl.h"
#include "engine/physics/detail/WorldImpl.h"

namespace Engine {
namespace {
Vec3 Abs(Vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

Collider::Collider(ColliderShape shape) : _shape(shape), _impl(std::make_unique<Detail::ColliderImpl>(*this)) {}

Collider::~Collider() {
  // Normally gone already through OnDisable; a component destroyed with its runtime half torn down may not be.
  if (_impl->world != nullptr) {
    _impl->world->RemoveCollider(*_impl);
  }
}

void Collider::SetTrigger(bool trigger) {
  if (trigger != _isTrigger) {
    _isTrigger = trigger;
    Refresh();
  }
}

void Collider::SetCenter(Vec3 center) {
  if (center != _center) {
    _center = center;
    Refresh();
  }
}

void Collider::ShapeChanged() {
  Refresh();
}

void Collider::Refresh() {
  if (_impl->world != nullptr) {
    _impl->world->RefreshCollider(*_impl);
  }
}

Vec3 Collider::WorldHalfExtents() const {
  const Vec3 scale = Abs(node().lossyScale());
  const Vec3 local = Abs(LocalHalfExtents());
  // A sphere stays round under uneven scale: radius 0.5 with scale (1, -3, 2) gives 1.5 on all
  // axes, while a box of half size 0.5 gives (0.5, 1.5, 1).
  if (_shape == ColliderShape::Sphere) {
    const float r = local.x * std::max({scale.x, scale.y, scale.z});
    return {r, r, r};
  }
  return Vec3::Scale(local, scale);
}

Bounds Collider::bounds() const {
  const SceneNode& n = node();
  const Vec3 center = n.TransformPoint(_center);
  const Vec3 h = WorldHalfExtents();
  if (_shape == ColliderShape::Sphere) {
    return {center, h};
  }
  // The box turned into world space: each world axis gathers the turned local axes' reach along it.
  const Quat r = n.rotation();
  // Taking absolute values keeps opposite reaches from cancelling. Half sizes (2, 1, 1) turned 45
  // degrees about Y give about (2.12, 1, 2.12).
  const Vec3 e = Abs(r * Vec3::Right()) * h.x + Abs(r * Vec3::Up()) * h.y + Abs(r * Vec3::Forward()) * h.z;
  return {center, e};
}

RigidBody* Collider::attachedRigidBody() const {
  return _impl->body != nullptr ? &_impl->body->owner : nullptr;
}

PhysicsWorld* Collider::world() const {
  Runtime* r = runtime();
  // The impl points to the inner world, so the public one is looked up through the runtime.
  return _impl->world != nullptr && r != nullptr ? PhysicsWorld::Find(*r) : nullptr;
}

void Collider::CopyFieldsFrom(const Component& original) {
  Behaviour::CopyFieldsFrom(original);
  if (const auto* c = dynamic_cast<const Collider*>(&original)) {
    _isTrigger = c->_isTrigger;
    _center = c->_center;
  }
  Refresh();
}

void Collider::OnEnable() {
  PhysicsWorld* w = runtime() != nullptr ? PhysicsWorld::Find(*runtime()) : nullptr;
  if (w == nullptr) {
    if (!_reportedNoWorld) {
      // Set once and not cleared, so enabling again without a world logs nothing more.
      _reportedNoWorld = true;
      Log::Error("'{}' has a {} but its scene has no PhysicsWorld; make the world before loading the scene",
                 sceneObject().path(), typeName());
    }
    return;
  }
  w->impl().AddCollider(*_impl);
}

void Collider::OnDisable() {
  // The test matters because OnDestroy runs this too, possibly after an earlier disable.
  if (_impl->world != nullptr) {
    _impl->world->RemoveCollider(*_impl);
  }
}

void Collider::OnDestroy() {
  OnDisable();
}

void Collider::OnLayerChanged() {
  Refresh();
}

void Collider::OnParentChanged() {
  // A new parent can change which body is the nearest one above this collider.
  if (_impl->world != nullptr) {
    _impl->world->ReattachCollider(*_impl);
  }
}

}  // namespace Engine
