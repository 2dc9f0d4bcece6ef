#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {

template <class T>
class Fields;

class PhysicsWorld;
namespace Detail {
class BodyImpl;
struct ImplAccess;
}  // namespace Detail

enum class ForceMode : std::uint8_t {
  Force,           // mass-dependent, spread over the next step
  Acceleration,    // mass-independent, spread over the next step
  Impulse,         // mass-dependent, at once
  VelocityChange,  // mass-independent, at once
};

// A simulated body. Its colliders are the enabled colliders on its object and on descendants that have no nearer
// body. The node is the truth between steps: setting the node's position or rotation teleports the body (a sleeping
// body stays asleep), and every step writes the simulated transform back to the node.
//
// Linear drag: each step the velocity, after forces and gravity are added and before contacts are solved, is
// multiplied by 1 / (1 + drag * dt).
//
// A body whose colliders are all disabled leaves the collision world and keeps moving under its velocity, drag,
// forces and gravity, integrated exactly as Bullet would. A disabled body takes no part in the simulation: its
// colliders act as static ones.
class RigidBody final : public Behaviour {
 public:
  // The authored fields, for scene and template files.
  static void Describe(Fields<RigidBody>& f);
  RigidBody();
  ~RigidBody() override;

  float mass() const { return _mass; }
  // Mass must be greater than zero; other values are refused with a logged error.
  void SetMass(float mass);
  float drag() const { return _drag; }
  // A negative drag is refused with a logged error.
  void SetDrag(float drag);
  bool isKinematic() const { return _isKinematic; }
  // A kinematic body is moved only by MovePosition / MoveRotation and by its node; it pushes dynamic bodies, is never
  // pushed, never sleeps and ignores forces and gravity.
  void SetKinematic(bool kinematic);
  // The world's gravity (built in). Bodies that fall under the game's own gravity switch it off.
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  // A gravity of the body's own, as a multiple of the world's: it acts like the built-in one (mass-independent, on a
  // dynamic body while it is awake) and adds to it while useGravity is on. Not authored and not copied: 0 until a
  // component sets it, so that a body under a game-made gravity costs no call of its own every step.
  float ownGravityScale() const { return _ownGravityScale; }
  void SetOwnGravityScale(float scale);
  // A body that never turns: contacts and friction move it but do not spin it (a runner that slides, not rolls).
  bool freezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(bool freeze);

  Vec3 velocity() const;
  // Wakes the body.
  void SetVelocity(Vec3 velocity);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);

  // Wakes the body. Ignored on a kinematic body, and on a body that is not in a running world.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

  // Stops the body (velocities become zero) until it is woken: by WakeUp, a force, SetVelocity, or an awake body
  // touching it. A kinematic body never sleeps.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  Vec3 position() const;
  Quat rotation() const;
  // Teleports, like setting the node.
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  // A physics move, done by the next step: a kinematic body travels there with the velocity that takes (pushing what
  // is in the way); a dynamic one is placed there.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  // The world this body is in, or none while it is out.
  PhysicsWorld* world() const;

  void CopyFieldsFrom(const Component& original) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnParentChanged() override;

 private:
  friend struct Detail::ImplAccess;

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _ownGravityScale = 0.0f;
  bool _isKinematic = false;
  bool _useGravity = true;
  bool _freezeRotation = false;
  bool _reportedNoWorld = false;
  std::unique_ptr<Detail::BodyImpl> _impl;
};

}  // namespace Engine
