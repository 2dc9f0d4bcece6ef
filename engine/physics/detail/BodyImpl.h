#pragma once
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btMotionState.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/detail/BodySlot.h"
#include "engine/physics/detail/BulletMemory.h"
#include "engine/physics/detail/ObjectTag.h"

namespace Engine {
class RigidBody;
class SceneNode;
struct PhysicsSettings;
}  // namespace Engine

namespace Engine::Detail {

// The Bullet side of a RigidBody. It is its own motion state: Bullet hands it the transform of every awake body after
// a step, and it writes that to the node at once (so only bodies that moved cost anything). Its pool puts it on a cache
// line; the alignment says the least of that which the world's list relies on (its slots keep flags in the low bits of
// the address).
class alignas(32) BodyImpl final : public btMotionState, public BulletPooled {
 public:
  static constexpr std::uint32_t NoIndex = static_cast<std::uint32_t>(-1);

  explicit BodyImpl(RigidBody& owner);
  ~BodyImpl() override;
  BodyImpl(const BodyImpl&) = delete;
  BodyImpl& operator=(const BodyImpl&) = delete;

  // Bullet reads a kinematic body's target here (and the initial transform): where its node was put last, which is
  // the Bullet body's own transform, set by the engine alone for a kinematic body.
  void getWorldTransform(btTransform& transform) const override { transform = _body.getWorldTransform(); }
  void setWorldTransform(const btTransform& transform) override { WriteNode(transform); }

  // Sets the collision shape from the solid parts (which must have their shapes): the single part itself when it sits
  // at the body's origin, a compound of all of them otherwise, none without parts. The body must be out of the world.
  btCollisionShape* BuildShape();
  // Mass, inertia, the kinematic flags and gravity from the component's fields.
  void ApplyMassProps(Vec3 gravity);
  // The body's gravity from the world's and the component's built-in flag and own scale.
  void ApplyGravity(Vec3 worldGravity);
  // Moves the Bullet body (and its trigger objects) to where the nodes are, without giving it any velocity.
  void TeleportToNode();
  // Writes a simulated transform to the node and marks the nodes of its parts as seen.
  void WriteNode(const btTransform& transform);
  // True when a compound part's node changed since the body last saw it (the body's own node is watched by the
  // world).
  bool PartsMoved() const;
  // True when a solid part's shape no longer fits its world size.
  bool PartsReshaped() const;
  // Places the compound's children where the parts' nodes now are.
  void UpdateChildTransforms();

  // The Bullet body, with a parked motion given back to it first: for everything but the per-step pass.
  btRigidBody& body() {
    BringBack();
    return _body;
  }
  // As it stands, parked or not: for its address, and for the pass, which knows whether it is parked.
  btRigidBody& bodyAsIs() { return _body; }
  void BringBack() {
    if (parked) {
      Unpark();
    }
  }

  // Asks the memory for what the per-step pass reads of the Bullet body: its activation state, and for a body
  // integrated by the world itself this step everything from its transforms to its forces.
  void PrefetchBullet(bool integratedOutside) const;

  ColliderImpl* PartAt(int childIndex) const;
  // The flag Bullet holds, kept here whenever the body is rebuilt: no trip to the component, nor into the Bullet body.
  bool isKinematic() const { return _kinematic; }
  // Compound parts or triggers, whose nodes move with the body's.
  bool hasParts() const { return _compound != nullptr || !triggers.empty(); }
  int Group() const;
  int Mask(const PhysicsSettings& settings) const;

  // The first line holds what the per-step pass and Bullet's hand-over of a simulated transform read of a body
  // that falls or is moved by the game: one line of its record per step.
  // The owner's node, kept from registration on for the per-step paths.
  SceneNode* node = nullptr;
  // Its single part, when that is the whole shape, is in here too; and its world (the same as `world`).
  ObjectTag tag;
  btVector3 preStepVelocity{0, 0, 0};
  // Its place in the world's list of bodies.
  std::uint32_t registryIndex = NoIndex;

 private:
  bool _kinematic = false;

 public:
  // Its motion is kept in the world's list (ParkedMotion), not in the Bullet body. Asked by every use of the Bullet
  // body, the pass's own included: on the first line, where the pass reads anyway.
  bool parked = false;
  bool inCollisionWorld = false;
  bool hasMovePosition = false;
  // The first byte past the first line (read only with a move asked for, which the slot tells).
  bool hasMoveRotation = false;

 private:
  // A body of several parts: their own nodes are watched too.
  std::unique_ptr<btCompoundShape> _compound;

 public:
  WorldImpl* world = nullptr;
  // The component's drag, kept here for the per-step pass.
  float drag = 0.0f;
  // Given by the world on registration; marks the body's objects for the collision filter.
  int id = 0;
  RigidBody& owner;
  std::vector<ColliderImpl*> triggers;
  std::vector<ColliderImpl*> solids;
  Vec3 movePosition;
  Quat moveRotation;

 private:
  btRigidBody _body;

  void MarkSynced();
  void Unpark();
};

}  // namespace Engine::Detail
