#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BodyImpl.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletMemory.h"
#include "engine/physics/detail/ColliderImpl.h"
#include "engine/physics/detail/ComponentCast.h"
#include "engine/physics/detail/ImplAccess.h"

namespace Engine::Detail {
namespace {

bool InstallMemory() {
  BulletMemory::Install();
  PairTracker::InstallCallbacks();
  return true;
}

// Joined for real, not waiting to.
bool InBullet(const btCollisionObject& object) {
  return object.getBroadphaseHandle() != nullptr;
}

template <class T>
void AddTo(std::vector<T*>& list, T& item, std::size_t& index) {
  index = list.size();
  list.push_back(&item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, std::size_t& index, std::size_t T::*indexField) {
  if (index >= list.size()) {
    return;
  }
  T* last = list.back();
  list[index] = last;
  last->*indexField = index;
  list.pop_back();
  index = T::NoIndex;
}

}  // namespace

WorldImpl::WorldImpl(PhysicsSettings settings)
    : _memoryReady(InstallMemory()),
      _settings(std::move(settings)),
      _dispatcher(&_configuration),
      _broadphase(&_pairCache),
      _world(&_dispatcher, &_broadphase, &_solver, &_configuration),
      _queries(_world, _settings) {
  // Static objects move only when their node does; those are updated one by one.
  _world.setForceUpdateAllAabbs(false);
  _world.setGravity(ToBt(_settings.gravity));
}

WorldImpl::~WorldImpl() {
  // The components outlive the world: take everything out and leave them registered nowhere.
  _pairs.SetMuted(true);
  for (const BodySlot& slot : _bodies) {
    BodyImpl* b = slot.body();
    b->BringBack();
    LeaveBody(*b);
    b->solids.clear();
    b->triggers.clear();
    b->BuildShape();
    b->world = nullptr;
    b->tag.world = nullptr;
    b->registryIndex = BodyImpl::NoIndex;
  }
  for (ColliderImpl* c : _colliders) {
    if (c->mode == ColliderImpl::Mode::Static || c->mode == ColliderImpl::Mode::BodyTrigger) {
      Leave(c->object());
    }
    c->ReleaseShape();
    c->mode = ColliderImpl::Mode::Out;
    c->body = nullptr;
    c->world = nullptr;
    c->tag.world = nullptr;
    c->registryIndex = ColliderImpl::NoIndex;
    c->ownIndex = ColliderImpl::NoIndex;
  }
}

void WorldImpl::Join(btCollisionObject& object, int group, int mask) {
  object.setUserIndex3(-2 - static_cast<int>(_pending.size()));
  _pending.push_back({&object, nullptr, group, mask});
}

void WorldImpl::JoinBody(BodyImpl& b) {
  b.body().setUserIndex3(-2 - static_cast<int>(_pending.size()));
  _pending.push_back({&b.body(), &b, b.Group(), b.Mask(_settings)});
  b.inCollisionWorld = true;
  RefreshSlot(b);
}

void WorldImpl::Leave(btCollisionObject& object) {
  if (InBullet(object)) {
    // The dynamics world's override also drops a rigid body from its list of bodies.
    _world.removeCollisionObject(&object);
    _pairCache.Release(object);
    return;
  }
  const int mark = object.getUserIndex3();
  if (mark <= -2) {
    const auto index = static_cast<std::size_t>(-2 - mark);
    _pending[index] = _pending.back();
    _pending[index].object->setUserIndex3(mark);
    _pending.pop_back();
    object.setUserIndex3(-1);
  }
}

void WorldImpl::LeaveBody(BodyImpl& b) {
  if (b.inCollisionWorld) {
    Leave(b.body());
    b.inCollisionWorld = false;
    RefreshSlot(b);
  }
}

void WorldImpl::FlushJoins() {
  for (const PendingJoin& p : _pending) {
    p.object->setUserIndex3(-1);
    _pairCache.Admit(*p.object);
    if (p.body != nullptr) {
      _world.addRigidBody(&p.body->body(), p.group, p.mask);
    } else {
      _world.addCollisionObject(p.object, p.group, p.mask);
    }
  }
  _pending.clear();
}

// ---- Where colliders sit -----------------------------------------------------------------------------------------

BodyImpl* WorldImpl::FindBodyFor(const Collider& collider, const BodyImpl* passOver) const {
  for (const SceneNode* n = &collider.node(); n != nullptr; n = n->parent()) {
    for (const auto& component : n->sceneObject().components()) {
      if (const auto* rb = ComponentCast<RigidBody>(*component)) {
        BodyImpl& b = ImplAccess::Of(*rb);
        if (b.world == this && &b != passOver) {
          return &b;
        }
      }
    }
  }
  return nullptr;
}

void WorldImpl::AddCollider(ColliderImpl& c) {
  if (c.world == this) {
    return;
  }
  c.world = this;
  c.tag.world = this;
  c.node = &c.owner.node();
  AddTo(_colliders, c, c.registryIndex);
  Place(c);
}

void WorldImpl::RemoveCollider(ColliderImpl& c) {
  if (c.world != this) {
    return;
  }
  Unplace(c);
  c.ReleaseShape();
  RemoveFrom(_colliders, c.registryIndex, &ColliderImpl::registryIndex);
  c.world = nullptr;
  c.tag.world = nullptr;
}

void WorldImpl::RefreshCollider(ColliderImpl& c) {
  if (c.world != this) {
    return;
  }
  if (c.mode == ColliderImpl::Mode::BodyPart && !c.owner.isTrigger()) {
    RebuildBody(*c.body, false);
    return;
  }
  Unplace(c);
  Place(c);
}

void WorldImpl::ReattachCollider(ColliderImpl& c) {
  c.ForgetScale();
  if (c.world == this && FindBodyFor(c.owner) != c.body) {
    Unplace(c);
    Place(c);
  }
}

void WorldImpl::Place(ColliderImpl& c) {
  BodyImpl* body = FindBodyFor(c.owner);
  c.body = body;
  if (body == nullptr) {
    c.mode = ColliderImpl::Mode::Static;
    PlaceOwnObject(c);
  } else if (c.owner.isTrigger()) {
    c.mode = ColliderImpl::Mode::BodyTrigger;
    body->triggers.push_back(&c);
    RefreshSlot(*body);
    PlaceOwnObject(c);
  } else {
    c.mode = ColliderImpl::Mode::BodyPart;
    body->solids.push_back(&c);
    RebuildBody(*body, false);
  }
}

void WorldImpl::Unplace(ColliderImpl& c, bool rebuildBody) {
  switch (c.mode) {
    case ColliderImpl::Mode::Out:
      break;
    case ColliderImpl::Mode::Static:
      TakeOutOwnObject(c);
      break;
    case ColliderImpl::Mode::BodyTrigger:
      TakeOutOwnObject(c);
      std::erase(c.body->triggers, &c);
      RefreshSlot(*c.body);
      break;
    case ColliderImpl::Mode::BodyPart:
      std::erase(c.body->solids, &c);
      if (rebuildBody) {
        RebuildBody(*c.body, false);
      }
      break;
  }
  c.mode = ColliderImpl::Mode::Out;
  c.body = nullptr;
  c.childIndex = -1;
}

void WorldImpl::PlaceOwnObject(ColliderImpl& c) {
  InsertOwnObject(c);
  AddTo(_ownObjects, c, c.ownIndex);
}

void WorldImpl::InsertOwnObject(ColliderImpl& c) {
  c.UpdateShape(_shapes);
  btCollisionObject& o = c.OwnObject();
  const bool trigger = c.owner.isTrigger();
  int flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (c.mode == ColliderImpl::Mode::BodyTrigger) {
    // It moves with its body: awake for as long as it is in, so that it meets static neighbours too.
    o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    o.forceActivationState(DISABLE_DEACTIVATION);
    c.tag.body = c.body;
    CollisionFilter::Mark(o, c.body->isKinematic() ? CollisionFilter::Kinematic : CollisionFilter::Dynamic, c.body->id);
  } else {
    // Static objects sleep, so that Bullet neither updates their bounds nor tests them against sleeping bodies.
    o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    o.forceActivationState(ISLAND_SLEEPING);
    c.tag.body = nullptr;
    CollisionFilter::Mark(o, CollisionFilter::Static, 0);
  }
  o.setWorldTransform(c.WorldTransform());
  o.setInterpolationWorldTransform(o.getWorldTransform());
  c.syncedVersion = c.nodeVersion();
  Join(o, c.Group(), c.Mask(_settings));
}

void WorldImpl::ReinsertOwnObject(ColliderImpl& c) {
  Leave(c.object());
  InsertOwnObject(c);
}

void WorldImpl::TakeOutOwnObject(ColliderImpl& c) {
  Leave(c.object());
  RemoveFrom(_ownObjects, c.ownIndex, &ColliderImpl::ownIndex);
}

void WorldImpl::CollectColliders(SceneNode& node, std::vector<ColliderImpl*>& out) const {
  SceneObject& object = node.sceneObject();
  if (!object.activeInHierarchy()) {
    return;
  }
  for (const auto& component : object.components()) {
    if (const auto* collider = ComponentCast<Collider>(*component)) {
      ColliderImpl& c = ImplAccess::Of(*collider);
      if (c.world == this) {
        out.push_back(&c);
      }
    }
  }
  // Asked on the line of the node a move reads: the list of children has a line of its own.
  if (!node.hasChildren()) {
    return;
  }
  for (SceneNode* child : node.children()) {
    CollectColliders(*child, out);
  }
}

// ---- Bodies ------------------------------------------------------------------------------------------------------

void WorldImpl::AddBody(BodyImpl& b) {
  if (b.world == this) {
    return;
  }
  b.world = this;
  b.tag.world = this;
  b.node = &b.owner.node();
  b.id = _nextBodyId++;
  b.body().clearForces();
  AddSlot(b);
  // The colliders below that have no nearer body move over to this one.
  _scratch.clear();
  CollectColliders(*b.node, _scratch);
  for (ColliderImpl* c : _scratch) {
    if (c->body != &b && FindBodyFor(c->owner) == &b) {
      Unplace(*c);
      c->body = &b;
      if (c->owner.isTrigger()) {
        c->mode = ColliderImpl::Mode::BodyTrigger;
        b.triggers.push_back(c);
        PlaceOwnObject(*c);
      } else {
        c->mode = ColliderImpl::Mode::BodyPart;
        b.solids.push_back(c);
      }
    }
  }
  RebuildBody(b, true);
}

void WorldImpl::RemoveBody(BodyImpl& b) {
  if (b.world != this) {
    return;
  }
  LeaveBody(b);
  _scratch.clear();
  _scratch.insert(_scratch.end(), b.solids.begin(), b.solids.end());
  _scratch.insert(_scratch.end(), b.triggers.begin(), b.triggers.end());
  for (ColliderImpl* c : _scratch) {
    Unplace(*c, false);
  }
  b.solids.clear();
  b.triggers.clear();
  b.BuildShape();
  RemoveSlot(b);
  b.world = nullptr;
  b.tag.world = nullptr;
  b.hasMovePosition = false;
  b.hasMoveRotation = false;
  // Colliders that stay active fall back to a body further up, or become static. The others are on their way out
  // with the object being deactivated, and leave by their own OnDisable.
  for (ColliderImpl* c : _scratch) {
    if (c->owner.isActiveAndEnabled()) {
      Place(*c);
    }
  }
}

void WorldImpl::ReparentBody(BodyImpl& b) {
  if (b.world != this) {
    return;
  }
  ColliderImpl* part = b.tag.collider;
  // A body whose one collider sits on its own node keeps it wherever the node goes: it is taken out and put in again
  // as leaving and joining would, in the same places of every list and queue, without handing the collider to the
  // world and back in between. Every other body leaves and joins, and so does one with a body above it, which would
  // take the collider meanwhile.
  if (part == nullptr || b.solids.size() != 1 || !b.triggers.empty() || !part->owner.isActiveAndEnabled() ||
      FindBodyFor(part->owner, &b) != nullptr) {
    RemoveBody(b);
    AddBody(b);
    return;
  }
  LeaveBody(b);
  RemoveSlot(b);
  AddSlot(b);
  b.hasMovePosition = false;
  b.hasMoveRotation = false;
  b.id = _nextBodyId++;
  b.body().clearForces();
  RebuildBody(b, true);
}

void WorldImpl::RebuildBody(BodyImpl& b, bool reinsertTriggers) {
  LeaveBody(b);
  for (ColliderImpl* part : b.solids) {
    part->UpdateShape(_shapes);
  }
  btCollisionShape* shape = b.BuildShape();
  b.ApplyMassProps(_settings.gravity);
  RefreshSlot(b);
  b.TeleportToNode();
  if (shape != nullptr) {
    CollisionFilter::Mark(b.body(), b.isKinematic() ? CollisionFilter::Kinematic : CollisionFilter::Dynamic, b.id);
    JoinBody(b);
  }
  if (reinsertTriggers) {
    // The filter pairs triggers by how their body moves, and pairs form only on joining.
    for (ColliderImpl* trigger : b.triggers) {
      ReinsertOwnObject(*trigger);
    }
  }
}

void WorldImpl::SwitchMotion(BodyImpl& b) {
  if (b.world != this) {
    return;
  }
  b.ApplyMassProps(_settings.gravity);
  RefreshSlot(b);
  b.TeleportToNode();
  const auto motion = b.isKinematic() ? CollisionFilter::Kinematic : CollisionFilter::Dynamic;
  // Group and mask come from the layers alone: a body waiting to join keeps its place in the queue.
  CollisionFilter::Mark(b.body(), motion, b.id);
  if (InBullet(b.body())) {
    Refilter(b.body());
  }
  for (ColliderImpl* trigger : b.triggers) {
    CollisionFilter::Mark(trigger->object(), motion, b.id);
    if (InBullet(trigger->object())) {
      Refilter(trigger->object());
    }
  }
}

void WorldImpl::Refilter(btCollisionObject& object) {
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  _pairCache.DropRefused(proxy, &_dispatcher);
  // Bullet pairs proxies only when their bounds start to overlap: offer every neighbour the broadphase holds now.
  // The cache asks the filter and keeps the pairs that already exist.
  class Offer final : public btBroadphaseAabbCallback {
   public:
    Offer(PairCache& cache, btBroadphaseProxy* self) : _cache(cache), _self(self) {}
    bool process(const btBroadphaseProxy* other) override {
      if (other != _self) {
        _cache.addOverlappingPair(_self, const_cast<btBroadphaseProxy*>(other));
      }
      return true;
    }

   private:
    PairCache& _cache;
    btBroadphaseProxy* _self;
  } offer(_pairCache, proxy);
  const btDbvtVolume& bounds = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
  _broadphase.aabbTest(bounds.Mins(), bounds.Maxs(), offer);
}

void WorldImpl::UpdateBodyMass(BodyImpl& b) {
  if (b.world == this) {
    b.ApplyMassProps(_settings.gravity);
    RefreshSlot(b);
  }
}

void WorldImpl::RefreshSlot(BodyImpl& b) {
  if (b.world != this || b.registryIndex >= _bodies.size()) {
    return;
  }
  BodySlot& s = _bodies[b.registryIndex];
  int flags = 0;
  flags |= b.isKinematic() ? BodySlot::Kinematic : 0;
  flags |= b.inCollisionWorld ? BodySlot::InCollisionWorld : 0;
  flags |= b.hasParts() ? BodySlot::Parts : 0;
  flags |= b.hasMovePosition || b.hasMoveRotation ? BodySlot::Move : 0;
  flags |= b.parked ? BodySlot::Parked : 0;
  s.SetFlags(static_cast<std::uint8_t>(flags));
  if (b.parked) {
    _parked[s.parkedIndex].drag = b.drag;
  } else {
    s.drag = b.drag;
  }
}

void WorldImpl::AddSlot(BodyImpl& b) {
  static_assert(alignof(BodyImpl) > BodySlot::FlagBits, "the slot keeps its flags in the low bits of the address");
  b.registryIndex = static_cast<std::uint32_t>(_bodies.size());
  _bodies.emplace_back(b, b.node);
  // Room for every body to park, so that parking never allocates once the list of bodies stopped growing.
  if (_parked.capacity() < _bodies.capacity()) {
    _parked.reserve(_bodies.capacity());
  }
  RefreshSlot(b);
}

void WorldImpl::RemoveSlot(BodyImpl& b) {
  if (b.registryIndex >= _bodies.size()) {
    return;
  }
  b.BringBack();
  const std::uint32_t index = b.registryIndex;
  _bodies[index] = _bodies.back();
  _bodies.pop_back();
  if (index < _bodies.size()) {
    BodySlot& moved = _bodies[index];
    moved.body()->registryIndex = index;
    if (moved.Has(BodySlot::Parked)) {
      _parked[moved.parkedIndex].owner = index;
    }
  }
  b.registryIndex = BodyImpl::NoIndex;
}

void WorldImpl::Park(BodySlot& s, std::size_t index, const ParkedMotion& motion) {
  const auto place = static_cast<std::uint32_t>(_parked.size());
  _parked.push_back({motion, s.drag, static_cast<std::uint32_t>(index)});
  s.parkedIndex = place;
  s.body()->parked = true;
  s.SetFlags(s.flags() | BodySlot::Parked);
}

void WorldImpl::Unpark(BodyImpl& b) {
  BodySlot& s = _bodies[b.registryIndex];
  const std::uint32_t place = s.parkedIndex;
  const ParkedRecord& record = _parked[place];
  record.motion.WriteTo(b.bodyAsIs());
  s.SetFlags(s.flags() & ~BodySlot::Parked);
  s.drag = record.drag;
  if (place + 1 != _parked.size()) {
    _parked[place] = _parked.back();
    _bodies[_parked[place].owner].parkedIndex = place;
  }
  _parked.pop_back();
}

void WorldImpl::UpdateBodyGravity(BodyImpl& b) {
  b.ApplyGravity(_settings.gravity);
}

// ---- Stepping ----------------------------------------------------------------------------------------------------

void WorldImpl::Step(float dt) {
  if (_stepping) {
    Log::Error("PhysicsWorld: a step was asked for while one is running; ignored");
    return;
  }
  _stepping = true;
  FlushJoins();
  _preparingStep = true;
  // The pass waits on memory, body after body (thousands of debris cubes, each a block of its own): the nodes of
  // the bodies a few places ahead, and the Bullet bodies of those a little nearer, are asked for early. The slots
  // themselves sit side by side.
  constexpr std::size_t Ahead = 8;
  const std::size_t count = _bodies.size();
  const auto prefetchNode = [this](std::size_t ahead) { _bodies[ahead].node->PrefetchMoveFields(); };
  const auto prefetchMotion = [this](std::size_t ahead) {
    const BodySlot& slot = _bodies[ahead];
    if (slot.Has(BodySlot::Parked)) {
      const char* record = reinterpret_cast<const char*>(&_parked[slot.parkedIndex]);
      __builtin_prefetch(record);
      __builtin_prefetch(record + sizeof(ParkedRecord) - 1);
    } else {
      slot.body()->PrefetchBullet(!slot.Has(BodySlot::Kinematic) && !slot.Has(BodySlot::InCollisionWorld));
    }
  };
  // In three runs, so that no body asks whether there is one further ahead.
  std::size_t i = 0;
  for (; i + Ahead < count; ++i) {
    prefetchNode(i + Ahead);
    prefetchMotion(i + Ahead / 2);
    PrepareBody(i, dt);
  }
  for (; i + Ahead / 2 < count; ++i) {
    prefetchMotion(i + Ahead / 2);
    PrepareBody(i, dt);
  }
  for (; i < count; ++i) {
    PrepareBody(i, dt);
  }
  for (ColliderImpl* c : _ownObjects) {
    SyncOwnObject(*c);
  }
  _preparingStep = false;
  // Variable-step mode: exactly one internal step of dt, whatever dt is (it changes while the game is slowed).
  _world.stepSimulation(dt, 0, dt);
  _pairs.Flush();
  _stepping = false;
}

void WorldImpl::SyncTransforms() {
  FlushJoins();
  for (BodySlot& s : _bodies) {
    SyncBody(s);
  }
  for (ColliderImpl* c : _ownObjects) {
    SyncOwnObject(*c);
  }
}

bool WorldImpl::NodeMoved(const BodySlot& s) const {
  return s.node->transformVersion() != s.syncedVersion || (s.Has(BodySlot::Parts) && s.body()->PartsMoved());
}

void WorldImpl::SyncBody(BodySlot& s) {
  if (!NodeMoved(s)) {
    return;
  }
  BodyImpl& b = *s.body();
  if (b.PartsReshaped()) {
    RebuildBody(b, false);
    return;
  }
  // A body without compound parts or triggers has no child transforms: its record's further lines stay unread.
  if (s.Has(BodySlot::Parts)) {
    b.UpdateChildTransforms();
  }
  b.TeleportToNode();
  RefreshBounds(b.body());
}

void WorldImpl::RefreshBounds(btCollisionObject& object) {
  // Bullet refreshes the bounds of awake objects itself when its step begins, right after this world prepared it;
  // sleeping ones, and everything a query may meet, need it now.
  if (InBullet(object) && (!_preparingStep || !object.isActive())) {
    _world.updateSingleAabb(&object);
  }
}

void WorldImpl::ApplyMove(BodyImpl& b) {
  SceneNode& node = *b.node;
  const Vec3 position = b.hasMovePosition ? b.movePosition : node.position();
  const Quat rotation = b.hasMoveRotation ? b.moveRotation : node.rotation();
  b.hasMovePosition = false;
  b.hasMoveRotation = false;
  RefreshSlot(b);
  node.SetPositionAndRotation(position, rotation);
  if (b.isKinematic() && b.inCollisionWorld) {
    // Only the target moves: Bullet derives the velocity that takes the body there from where it was.
    const btTransform previous = b.body().getInterpolationWorldTransform();
    b.TeleportToNode();
    b.body().setInterpolationWorldTransform(previous);
  } else {
    b.TeleportToNode();
    RefreshBounds(b.body());
  }
}

void WorldImpl::PrepareBody(std::size_t index, float dt) {
  BodySlot& s = _bodies[index];
  // A parked body that nothing moved or asked to move needs its record, its node and nothing else.
  if (s.Has(BodySlot::Parked) && !s.Has(BodySlot::Move) && s.node->transformVersion() == s.syncedVersion) {
    ParkedRecord& record = _parked[s.parkedIndex];
    if (record.motion.Advance(dt, record.drag)) {
      WritePlainNode(s, record.motion.position(), record.motion.rotation);
      return;
    }
  }
  SyncBody(s);
  if (s.Has(BodySlot::Move)) {
    ApplyMove(*s.body());
  }
  BodyImpl& b = *s.body();
  btRigidBody& body = b.body();
  // The velocity before the step is what a contact that begins in it reports. A body outside the collision world
  // can begin none in this step unless through a trigger of its own (whatever joins meanwhile waits for the next
  // step): its velocity is not kept. A kinematic body's is, though the contacts read its velocity after the step:
  // a receiver may make it dynamic before the last of them is delivered.
  const bool inCollisionWorld = s.Has(BodySlot::InCollisionWorld);
  if (s.Has(BodySlot::Kinematic)) {
    b.preStepVelocity = body.getLinearVelocity();
    return;
  }
  if (inCollisionWorld || s.Has(BodySlot::Parts)) {
    b.preStepVelocity = body.getLinearVelocity();
  }
  if (!body.isActive()) {
    return;
  }
  if (!inCollisionWorld) {
    IntegrateOutside(s, index, dt);
    return;
  }
  const float drag = s.drag;
  if (drag > 0.0f) {
    // Bullet adds gravity and forces after this; removing the drag's share of the integrated velocity now gives
    // v' = (v + a dt) / (1 + drag dt) before contacts are solved.
    const btVector3 a = body.getTotalForce() * body.getInvMass() + body.getGravity();
    body.setLinearVelocity(Dragged(body.getLinearVelocity(), a, drag, dt));
  }
}

void WorldImpl::IntegrateOutside(BodySlot& s, std::size_t index, float dt) {
  // What Bullet's own pipeline does to a body that touches nothing, step for step.
  btRigidBody& body = s.body()->body();
  // Without gravity (a sinking cube) it would add a zero to the forces, which changes nothing: they start from zero
  // and only ever grow by additions, so they never hold the one value adding zero would change, a negative zero.
  if (!body.getGravity().isZero()) {
    body.applyGravity();
  }
  const float drag = s.drag;
  if (drag > 0.0f) {
    body.setLinearVelocity(Dragged(body.getLinearVelocity(), body.getTotalForce() * body.getInvMass(), drag, dt));
  }
  body.integrateVelocities(dt);
  // A body without parts is integrated into the record that keeps its motion should it be parked: the transform
  // Bullet's integration gives, with the quaternions it is made from.
  ParkedMotion motion;
  const bool recorded = !s.Has(BodySlot::Parts) && motion.IntegrateFrom(body, dt);
  btTransform next;
  if (recorded) {
    next = motion.transform();
  } else {
    body.predictIntegratedTransform(dt, next);
  }
  body.proceedToTransform(next);
  body.clearForces();
  if (s.Has(BodySlot::Parts)) {
    s.body()->WriteNode(next);
    return;
  }
  if (!recorded) {
    WritePlainNode(s, next.getOrigin(), next.getRotation());
    return;
  }
  WritePlainNode(s, motion.position(), motion.rotation);
  // From the next step on the world keeps its motion, until something else needs the Bullet body.
  if (ParkedMotion::Allows(body)) {
    Park(s, index, motion);
  }
}

void WorldImpl::WritePlainNode(BodySlot& s, const btVector3& position, const btQuaternion& rotation) {
  // The node and the slot are all there is to write: the record is left alone.
  s.node->SetPositionAndRotation(FromBt(position), FromBt(rotation));
  s.syncedVersion = s.node->transformVersion();
}

void WorldImpl::SyncOwnObject(ColliderImpl& c) {
  if (c.nodeVersion() == c.syncedVersion) {
    return;
  }
  if (c.ShapeOutdated()) {
    ReinsertOwnObject(c);  // keeps its place in the list being walked
    return;
  }
  c.object().setWorldTransform(c.WorldTransform());
  c.syncedVersion = c.nodeVersion();
  RefreshBounds(c.object());
}

// ---- Settings ----------------------------------------------------------------------------------------------------

void WorldImpl::SetGravity(Vec3 gravity) {
  _settings.gravity = gravity;
  _world.setGravity(ToBt(gravity));
  for (const BodySlot& s : _bodies) {
    UpdateBodyGravity(*s.body());
  }
}

void WorldImpl::SetLayersCollide(int a, int b, bool collide) {
  _settings.SetLayersCollide(a, b, collide);
  // Pairs are filtered when they form: put everything in again so the new matrix holds for all of them.
  for (const BodySlot& s : _bodies) {
    RebuildBody(*s.body(), true);
  }
  for (ColliderImpl* c : _ownObjects) {
    if (c->mode == ColliderImpl::Mode::Static) {
      ReinsertOwnObject(*c);
    }
  }
}

PhysicsWorld::Stats WorldImpl::stats() const {
  PhysicsWorld::Stats s;
  s.bodies = static_cast<int>(_bodies.size());
  for (const BodySlot& b : _bodies) {
    s.bodiesColliding += b.Has(BodySlot::InCollisionWorld) ? 1 : 0;
  }
  s.colliders = static_cast<int>(_colliders.size());
  s.openPairs = _pairs.openPairs();
  return s;
}

}  // namespace Engine::Detail
