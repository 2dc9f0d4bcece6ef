#include "engine/physics/detail/BodyImpl.h"

#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletMemory.h"
#include "engine/physics/detail/ColliderImpl.h"
#include "engine/physics/detail/CollisionObjectFields.h"
#include "engine/physics/detail/WorldImpl.h"

namespace Engine::Detail {
namespace {
btRigidBody::btRigidBodyConstructionInfo EmptyBody(btMotionState* motion) {
  BulletMemory::Install();
  return {1.0f, motion, nullptr, btVector3(0.1f, 0.1f, 0.1f)};
}
}  // namespace

BodyImpl::BodyImpl(RigidBody& o) : owner(o), _body(EmptyBody(this)) {
  tag.body = this;
  _body.setUserPointer(&tag);
  // The world's gravity is given body by body, so that the built-in gravity flag holds.
  _body.setFlags(_body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

BodyImpl::~BodyImpl() = default;

btCollisionShape* BodyImpl::BuildShape() {
  BringBack();
  _compound.reset();
  tag.collider = nullptr;
  btCollisionShape* shape = nullptr;
  if (solids.size() == 1 && solids.front()->SitsAtOrigin(*node)) {
    tag.collider = solids.front();
    shape = &solids.front()->shape();
  } else if (!solids.empty()) {
    _compound = std::make_unique<btCompoundShape>(false, static_cast<int>(solids.size()));
    for (ColliderImpl* part : solids) {
      _compound->addChildShape(part->TransformRelativeTo(*node), &part->shape());
    }
    shape = _compound.get();
  }
  for (std::size_t i = 0; i < solids.size(); ++i) {
    solids[i]->childIndex = static_cast<int>(i);
  }
  _body.setCollisionShape(shape);
  return shape;
}

void BodyImpl::ApplyMassProps(Vec3 gravity) {
  BringBack();
  const int flags =
      _body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (owner.isKinematic()) {
    _body.setMassProps(0.0f, btVector3(0, 0, 0));
    _body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    _body.setLinearVelocity(btVector3(0, 0, 0));
    _body.setAngularVelocity(btVector3(0, 0, 0));
    // Bullet reads a kinematic body's target only while it is awake.
    _body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    if (const btCollisionShape* shape = _body.getCollisionShape()) {
      shape->calculateLocalInertia(owner.mass(), inertia);
    } else {
      inertia = _body.getLocalInertia();
    }
    if (owner.freezeRotation()) {
      // No inertia to turn and no angular response: nothing can spin it.
      inertia.setZero();
      _body.setAngularVelocity(btVector3(0, 0, 0));
    }
    _body.setAngularFactor(owner.freezeRotation() ? 0.0f : 1.0f);
    _body.setMassProps(owner.mass(), inertia);
    _body.setCollisionFlags(flags);
    if (_body.getActivationState() == DISABLE_DEACTIVATION) {
      _body.forceActivationState(ACTIVE_TAG);
    }
  }
  _kinematic = _body.isKinematicObject();
  _body.updateInertiaTensor();
  ApplyGravity(gravity);
}

void BodyImpl::ApplyGravity(Vec3 worldGravity) {
  BringBack();
  const float own = owner.ownGravityScale();
  const bool builtIn = owner.useGravity();
  // The world's vector itself, or times one scale: a body under its own gravity alone then gets the very vector a
  // component would have added as an acceleration.
  Vec3 g = Vec3::Zero();
  if (own != 0.0f) {
    g = worldGravity * (builtIn ? 1.0f + own : own);
  } else if (builtIn) {
    g = worldGravity;
  }
  _body.setGravity(ToBt(g));
}

void BodyImpl::TeleportToNode() {
  BringBack();
  const btTransform t = ToBt(node->position(), node->rotation());
  _body.setWorldTransform(t);
  _body.setInterpolationWorldTransform(t);
  MarkSynced();
}

void BodyImpl::WriteNode(const btTransform& transform) {
  node->SetPositionAndRotation(FromBt(transform.getOrigin()), FromBt(transform.getRotation()));
  MarkSynced();
}

void BodyImpl::MarkSynced() {
  // The tag's copy of the world sits on the line the caller reads anyway.
  if (tag.world == nullptr) {
    return;
  }
  BodySlot& slot = tag.world->Slot(registryIndex);
  slot.syncedVersion = node->transformVersion();
  // The slot says whether there is more to do, so that a body without parts or triggers reads no further line of
  // its record.
  if (!slot.Has(BodySlot::Parts)) {
    return;
  }
  if (_compound) {
    for (ColliderImpl* part : solids) {
      part->syncedVersion = part->nodeVersion();
    }
  }
  for (ColliderImpl* trigger : triggers) {
    trigger->object().setWorldTransform(trigger->WorldTransform());
    trigger->syncedVersion = trigger->nodeVersion();
  }
}

void BodyImpl::Unpark() {
  parked = false;
  tag.world->Unpark(*this);
}

void BodyImpl::PrefetchBullet(bool integratedOutside) const {
  __builtin_prefetch(CollisionObjectFields::ActivationState(_body));
  if (integratedOutside) {
    // Integrated by the world itself this step, which reads and writes the Bullet body from its transforms to its
    // forces; the solver's fields behind them stay untouched outside the collision world.
    const char* bytes = reinterpret_cast<const char*>(&_body);
    const char* end = reinterpret_cast<const char*>(&_body.getTotalTorque() + 1);
    for (; bytes < end; bytes += 64) {
      __builtin_prefetch(bytes);
    }
    __builtin_prefetch(end - 1);
  } else {
    __builtin_prefetch(&_body.getLinearVelocity());
  }
}

bool BodyImpl::PartsReshaped() const {
  // One part, the body's whole shape: no trip to the list.
  if (tag.collider != nullptr) {
    return tag.collider->ShapeOutdated();
  }
  if (_compound) {
    for (const ColliderImpl* part : solids) {
      if (part->ShapeOutdated()) {
        return true;
      }
    }
  }
  return false;
}

bool BodyImpl::PartsMoved() const {
  if (_compound) {
    for (const ColliderImpl* part : solids) {
      if (part->nodeVersion() != part->syncedVersion) {
        return true;
      }
    }
  }
  return false;
}

void BodyImpl::UpdateChildTransforms() {
  if (!_compound) {
    return;
  }
  for (std::size_t i = 0; i < solids.size(); ++i) {
    _compound->updateChildTransform(static_cast<int>(i), solids[i]->TransformRelativeTo(*node), i + 1 == solids.size());
  }
}

ColliderImpl* BodyImpl::PartAt(int childIndex) const {
  if (tag.collider != nullptr) {
    return tag.collider;
  }
  if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= solids.size()) {
    return nullptr;
  }
  return solids[static_cast<std::size_t>(childIndex)];
}

int BodyImpl::Group() const {
  int group = 0;
  for (const ColliderImpl* part : solids) {
    group |= part->Group();
  }
  return group;
}

int BodyImpl::Mask(const PhysicsSettings& settings) const {
  int mask = 0;
  for (const ColliderImpl* part : solids) {
    mask |= part->Mask(settings);
  }
  return mask;
}

}  // namespace Engine::Detail
