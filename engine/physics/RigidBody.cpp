/*
 * Holds a body's settings and links them to its Bullet body. Most setters store the value and
 * then, if the body is in a world, have the world apply it; outside one the value is only stored.
 * Velocity, forces and sleep act on the Bullet body directly, while position and rotation are
 * those of the node. Enabling adds the body to the runtime's world, and disabling, destroying or
 * the destructor removes it.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BodyImpl.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace Engine {

RigidBody::RigidBody() : _impl(std::make_unique<Detail::BodyImpl>(*this)) {}

RigidBody::~RigidBody() {
  if (_impl->world != nullptr) {
    _impl->world->RemoveBody(*_impl);
  }
}

void RigidBody::SetMass(float mass) {
  // Written as a negated comparison so that NaN is refused too, since every comparison with NaN is
  // false.
  if (!(mass > 0.0f)) {
    Log::Error("'{}': a rigid body's mass must be greater than 0, not {}", name(), mass);
    return;
  }
  _mass = mass;
  if (_impl->world != nullptr) {
    _impl->world->UpdateBodyMass(*_impl);
  }
}

void RigidBody::SetFreezeRotation(bool freeze) {
  _freezeRotation = freeze;
  if (_impl->world != nullptr) {
    _impl->world->UpdateBodyMass(*_impl);
  }
}

void RigidBody::SetDrag(float drag) {
  // Zero is allowed here, unlike for mass; NaN fails the comparison and is refused.
  if (!(drag >= 0.0f)) {
    Log::Error("'{}': a rigid body's drag must not be negative, not {}", name(), drag);
    return;
  }
  _drag = drag;
  // The impl keeps its own copy of the drag, which has to change together with the field.
  _impl->drag = drag;
  if (_impl->world != nullptr) {
    _impl->world->RefreshSlot(*_impl);
  }
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic == _isKinematic) {
    return;
  }
  _isKinematic = kinematic;
  if (_impl->world != nullptr) {
    _impl->world->SwitchMotion(*_impl);
  }
}

void RigidBody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  if (_impl->world != nullptr) {
    _impl->world->UpdateBodyGravity(*_impl);
  }
}

void RigidBody::SetOwnGravityScale(float scale) {
  if (scale == _ownGravityScale) {
    return;
  }
  _ownGravityScale = scale;
  if (_impl->world != nullptr) {
    _impl->world->UpdateBodyGravity(*_impl);
  }
}

Vec3 RigidBody::velocity() const {
  return Detail::FromBt(_impl->body().getLinearVelocity());
}

void RigidBody::SetVelocity(Vec3 velocity) {
  _impl->body().setLinearVelocity(Detail::ToBt(velocity));
  // Setting a velocity does not wake a Bullet body, and a sleeping one would not move, so it is
  // activated explicitly.
  _impl->body().activate();
}

Vec3 RigidBody::angularVelocity() const {
  return Detail::FromBt(_impl->body().getAngularVelocity());
}

void RigidBody::SetAngularVelocity(Vec3 radiansPerSecond) {
  _impl->body().setAngularVelocity(Detail::ToBt(radiansPerSecond));
  _impl->body().activate();
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  if (_isKinematic || _impl->world == nullptr) {
    return;
  }
  btRigidBody& body = _impl->body();
  const btVector3 f = Detail::ToBt(force);
  // With mass 2 and a vector of length 10, Impulse adds 5 to the speed at once and VelocityChange
  // adds 10. Over a step of 0.02 s, Force adds 10 / 2 * 0.02 = 0.1, and Acceleration, scaled up to
  // a force of 20, adds 0.2.
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body.applyCentralForce(f * _mass);
      break;
    case ForceMode::Impulse:
      body.setLinearVelocity(body.getLinearVelocity() + f / _mass);
      break;
    case ForceMode::VelocityChange:
      body.setLinearVelocity(body.getLinearVelocity() + f);
      break;
  }
  // A force wakes a sleeping body; an awake one keeps counting toward its rest, so that a steady push such as a
  // gravity of its own does not keep a body that lies still in the simulation for good.
  if (!body.isActive()) {
    body.activate();
  }
}

void RigidBody::Sleep() {
  if (_isKinematic) {
    return;
  }
  btRigidBody& body = _impl->body();
  // Velocities and gathered forces are cleared so that the body does not resume its old motion
  // when it wakes.
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.clearForces();
  // The forced call sets the state unconditionally, whereas Bullet's plain setter leaves a body
  // alone when its deactivation is disabled.
  body.forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  _impl->body().activate();
}

bool RigidBody::IsSleeping() const {
  // A body that is merely due for deactivation still counts as awake.
  return _impl->body().getActivationState() == ISLAND_SLEEPING;
}

Vec3 RigidBody::position() const {
  return node().position();
}

Quat RigidBody::rotation() const {
  return node().rotation();
}

void RigidBody::SetPosition(Vec3 position) {
  node().SetPosition(position);
}

void RigidBody::SetRotation(Quat rotation) {
  node().SetRotation(rotation);
}

void RigidBody::MovePosition(Vec3 position) {
  // Without a world no step would carry out the move, so the node is placed at once.
  if (_impl->world == nullptr) {
    node().SetPosition(position);
    return;
  }
  // Only the target is stored, and the flag marks it as pending. A second call before the step
  // replaces the first. Position and rotation have separate flags, so either can be moved alone.
  _impl->movePosition = position;
  _impl->hasMovePosition = true;
  _impl->world->RefreshSlot(*_impl);
}

void RigidBody::MoveRotation(Quat rotation) {
  if (_impl->world == nullptr) {
    node().SetRotation(rotation);
    return;
  }
  _impl->moveRotation = rotation.Normalized();
  _impl->hasMoveRotation = true;
  _impl->world->RefreshSlot(*_impl);
}

PhysicsWorld* RigidBody::world() const {
  Runtime* r = runtime();
  return _impl->world != nullptr && r != nullptr ? PhysicsWorld::Find(*r) : nullptr;
}

void RigidBody::CopyFieldsFrom(const Component& original) {
  Behaviour::CopyFieldsFrom(original);
  if (const auto* b = dynamic_cast<const RigidBody*>(&original)) {
    _mass = b->_mass;
    _drag = b->_drag;
    // Mirrors SetDrag: the impl's copy follows the field, and the world is told if the body is in
    // one.
    _impl->drag = _drag;
    if (_impl->world != nullptr) {
      _impl->world->RefreshSlot(*_impl);
    }
    _useGravity = b->_useGravity;
    _freezeRotation = b->_freezeRotation;
    if (b->_isKinematic != _isKinematic) {
      // Goes through the setter because a body already in a world must also switch its kind of
      // motion there.
      SetKinematic(b->_isKinematic);
    }
  }
}

void RigidBody::OnEnable() {
  PhysicsWorld* w = runtime() != nullptr ? PhysicsWorld::Find(*runtime()) : nullptr;
  if (w == nullptr) {
    // Logged once per body, however often it is enabled without a world.
    if (!_reportedNoWorld) {
      _reportedNoWorld = true;
      Log::Error("'{}' has a RigidBody but its scene has no PhysicsWorld; make the world before loading the scene",
                 sceneObject().path());
    }
    return;
  }
  w->impl().AddBody(*_impl);
}

void RigidBody::OnDisable() {
  // OnDestroy comes through here as well, so the body may already be out of its world.
  if (_impl->world != nullptr) {
    _impl->world->RemoveBody(*_impl);
  }
}

void RigidBody::OnDestroy() {
  OnDisable();
}

void RigidBody::OnParentChanged() {
  if (_impl->world != nullptr) {
    _impl->world->ReparentBody(*_impl);
  }
}

}  // namespace Engine
