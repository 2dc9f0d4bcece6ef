#pragma once
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BodySlot.h"
#include "engine/physics/detail/CollisionFilter.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/PairCache.h"
#include "engine/physics/detail/PairTracker.h"
#include "engine/physics/detail/ParkedMotion.h"
#include "engine/physics/detail/ShapeCache.h"
#include "engine/physics/detail/WorldQueries.h"

namespace Engine {
class Collider;
class SceneNode;
}  // namespace Engine

namespace Engine::Detail {

class BodyImpl;
class ColliderImpl;

// The Bullet world behind a PhysicsWorld, and the bookkeeping of which collider sits where. Every change through the
// components (enable, disable, layer, trigger flag, size, kinematic flag) is applied at once; node moves are picked
// up at the start of each step by comparing transform versions.
class WorldImpl {
 public:
  explicit WorldImpl(PhysicsSettings settings);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  void AddCollider(ColliderImpl& c);
  void RemoveCollider(ColliderImpl& c);
  // Its layer, trigger flag, centre or size changed.
  void RefreshCollider(ColliderImpl& c);
  // Its node moved in the hierarchy: it may belong to another body now.
  void ReattachCollider(ColliderImpl& c);

  void AddBody(BodyImpl& b);
  void RemoveBody(BodyImpl& b);
  // Its node moved to another parent: the same as leaving and joining again.
  void ReparentBody(BodyImpl& b);
  // Its parts changed. Its triggers go out and in again too when they must be paired anew (a new body, a new layer
  // matrix).
  void RebuildBody(BodyImpl& b, bool reinsertTriggers);
  // Its kinematic flag changed. Switched in place: leaving and joining the world again would walk the pair cache,
  // and debris switches twice in every life.
  void SwitchMotion(BodyImpl& b);
  void UpdateBodyMass(BodyImpl& b);
  void UpdateBodyGravity(BodyImpl& b);
  // Copies what the per-step pass reads of a registered body's record (flags, drag) into its slot; to be called
  // whenever one of them changed.
  void RefreshSlot(BodyImpl& b);
  BodySlot& Slot(std::size_t registryIndex) { return _bodies[registryIndex]; }
  // Gives a parked body's motion back to its Bullet body.
  void Unpark(BodyImpl& b);

  void Step(float dt);
  void SyncTransforms();
  // Puts the objects waiting to join into the Bullet world (before every step and query).
  void FlushJoins();

  const PhysicsSettings& settings() const { return _settings; }
  void SetGravity(Vec3 gravity);
  void SetLayersCollide(int a, int b, bool collide);
  void SetQueriesHitTriggers(bool hit) { _settings.queriesHitTriggers = hit; }

  WorldQueries& queries() { return _queries; }
  PairTracker& pairs() { return _pairs; }
  PhysicsWorld::Stats stats() const;

 private:
  // Puts a collider where it belongs now: into its body, or into the world as an object of its own.
  void Place(ColliderImpl& c);
  // Takes it out of wherever it is; a body it leaves is rebuilt unless told otherwise.
  void Unplace(ColliderImpl& c, bool rebuildBody = true);
  void PlaceOwnObject(ColliderImpl& c);
  // Into the Bullet world (not the list of own objects).
  void InsertOwnObject(ColliderImpl& c);
  // Out and in again, keeping its place in the list of own objects.
  void ReinsertOwnObject(ColliderImpl& c);
  void TakeOutOwnObject(ColliderImpl& c);
  // Every object goes in and out of the Bullet world through these. Joining waits for the next step or query, as
  // it does in other engines: Bullet pairs an object with all its neighbours the moment it joins, so a pool made
  // active and inactive again in one frame (its objects all in one spot) would otherwise cost a pair for every two
  // of them. Leaving is at once.
  void Join(btCollisionObject& object, int group, int mask);
  void JoinBody(BodyImpl& b);
  void Leave(btCollisionObject& object);
  void LeaveBody(BodyImpl& b);
  // After the filter's view of an object changed: drops the pairs it refuses now and makes those it allows now.
  void Refilter(btCollisionObject& object);
  // The nearest body at or above the collider's node, passing over one (a body on its way out).
  BodyImpl* FindBodyFor(const Collider& collider, const BodyImpl* passOver = nullptr) const;
  void CollectColliders(SceneNode& node, std::vector<ColliderImpl*>& out) const;

  void AddSlot(BodyImpl& b);
  void RemoveSlot(BodyImpl& b);
  bool NodeMoved(const BodySlot& s) const;
  void Park(BodySlot& s, std::size_t index, const ParkedMotion& motion);
  void PrepareBody(std::size_t index, float dt);
  void SyncBody(BodySlot& s);
  void ApplyMove(BodyImpl& b);
  void RefreshBounds(btCollisionObject& object);
  void IntegrateOutside(BodySlot& s, std::size_t index, float dt);
  static void WritePlainNode(BodySlot& s, const btVector3& position, const btQuaternion& rotation);
  void SyncOwnObject(ColliderImpl& c);

  // First, so that Bullet's allocator is in place before the members below allocate.
  bool _memoryReady;
  PhysicsSettings _settings;
  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher;
  PairCache _pairCache;
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  DynamicsWorld _world;
  ShapeCache _shapes;
  PairTracker _pairs;
  WorldQueries _queries;

  // Every registered body, in the order the per-step pass visits them.
  std::vector<BodySlot> _bodies;
  // The parked bodies alone, side by side in no particular order: the pass over the sinking debris reads their
  // motion, their drag and their slot and node, and no gap of the bodies that are not parked. A body joins the list
  // when it parks and leaves it (the last one taking its place) when something needs its Bullet body.
  struct ParkedRecord {
    ParkedMotion motion;
    float drag;
    // Its body's place in _bodies.
    std::uint32_t owner;
  };
  static_assert(sizeof(ParkedRecord) == 88, "the motion's 80 bytes and 8 more, packed");
  std::vector<ParkedRecord> _parked;
  std::vector<ColliderImpl*> _colliders;
  // The colliders that are objects of their own (static ones and bodies' triggers): the ones to sync by node.
  std::vector<ColliderImpl*> _ownObjects;
  std::vector<ColliderImpl*> _scratch;
  struct PendingJoin {
    btCollisionObject* object;
    BodyImpl* body;  // for a rigid body
    int group;
    int mask;
  };
  // While waiting, an object's user index 3 holds -2 - its place here (the pair cache takes it over once it joined).
  std::vector<PendingJoin> _pending;
  int _nextBodyId = 1;
  bool _stepping = false;
  // Between the start of a step and Bullet's own: the bounds of awake objects are left to Bullet.
  bool _preparingStep = false;
};

}  // namespace Engine::Detail
