#include "engine/physics/detail/PairTracker.h"

#include <algorithm>

#include "engine/physics/IContactReceiver.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BodyImpl.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderImpl.h"
#include "engine/physics/detail/ImplAccess.h"
#include "engine/physics/detail/ReceiverDispatch.h"
#include "engine/physics/detail/WorldImpl.h"

namespace Engine::Detail {
namespace {

std::uint64_t Packed(ObjectId id) {
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

ColliderImpl* ColliderOf(const btCollisionObject* object, int childIndex) {
  const ObjectTag* tag = ObjectTag::Of(object);
  if (tag == nullptr) {
    return nullptr;
  }
  if (tag->collider != nullptr) {
    return tag->collider;
  }
  return tag->body != nullptr ? tag->body->PartAt(childIndex) : nullptr;
}

// True when the collider a collision object stands for has no body but on its own node: a static collider, or the
// single collider a body uses as its whole shape (which sits on the body's node). Read from the tag that a manifold's
// start reads anyway, so that a begin need not read the collider's body to find that its object is all that hears.
bool AloneOnItsNode(const btCollisionObject* object) {
  const ObjectTag* tag = ObjectTag::Of(object);
  return tag != nullptr && tag->collider != nullptr && (tag->body == nullptr || tag == &tag->body->tag);
}

PairTracker* TrackerOf(const btPersistentManifold* manifold) {
  for (const btCollisionObject* o : {manifold->getBody0(), manifold->getBody1()}) {
    if (const ObjectTag* tag = ObjectTag::Of(o); tag != nullptr && tag->world != nullptr) {
      return &tag->world->pairs();
    }
  }
  return nullptr;
}

void OnManifoldStarted(btPersistentManifold* const& manifold) {
  if (PairTracker* tracker = TrackerOf(manifold)) {
    tracker->Started(manifold);
  }
}

void OnManifoldEnded(btPersistentManifold* const& manifold) {
  if (PairTracker* tracker = TrackerOf(manifold)) {
    tracker->Ended(manifold);
  }
}

// Bullet leaves a manifold's companion ids to its user: it zeroes them when it makes the manifold and otherwise only
// saves them when it serialises a world. The first holds the index of the pair the manifold counts for, plus one (0:
// not counted), so that a manifold's events reach their pair record without a look-up.
int& CountedPairOf(btPersistentManifold* manifold) {
  return manifold->m_companionIdA;
}

// What attachedRigidBody gives, read straight from the collider's Bullet side.
RigidBody* BodyOf(const Collider* collider) {
  if (collider == nullptr) {
    return nullptr;
  }
  const BodyImpl* body = ImplAccess::Of(*collider).body;
  return body != nullptr ? &body->owner : nullptr;
}

Vec3 VelocityOf(const RigidBody* body, bool beforeStep) {
  if (body == nullptr) {
    return {};
  }
  if (beforeStep && !body->isKinematic()) {
    return FromBt(ImplAccess::Of(*body).preStepVelocity);
  }
  return body->velocity();
}

// The object that hears for a side's own collider. While the collider lives it is the one kept at the begin (a
// component never moves to another object, and an object outlives its components), so the registry is asked only for
// the kept one of a destroyed collider.
SceneObject* ObjectOf(const Collider* self, const Ref<SceneObject>& kept) {
  return self != nullptr ? &self->sceneObject() : kept.Get();
}

// The collider keeps the receivers of its own object; a body's object further up has none kept, and is walked.
ReceiverList* OwnReceivers(const Collider* self, const SceneObject& object, bool trigger) {
  if (self == nullptr || &self->sceneObject() != &object) {
    return nullptr;
  }
  ColliderImpl& own = ImplAccess::Of(*self);
  return trigger ? &own.overlapReceivers : &own.contactReceivers;
}

}  // namespace

PairTracker::Key PairTracker::KeyOf(const Pair& p) {
  return KeyOf(Packed(p.a.id()), Packed(p.b.id()));
}

void PairTracker::InstallCallbacks() {
  gContactStartedCallback = OnManifoldStarted;
  gContactEndedCallback = OnManifoldEnded;
}

std::uint32_t PairTracker::FindOrAdd(Collider& c0, Collider& c1) {
  const Key key = KeyOf(Packed(c0.id()), Packed(c1.id()));
  const std::uint32_t hash = HashOf(key);
  const std::uint32_t found =
      _pairIndex.Find(hash, [this, &key](std::uint32_t index) { return KeyOf(_pairs[index]) == key; });
  if (found != RecordIndex::NoRecord) {
    return found;
  }
  std::uint32_t index;
  if (!_freePairs.empty()) {
    index = _freePairs.back();
    _freePairs.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_pairs.size());
    _pairs.emplace_back();
    // Never more free or dirty entries than pairs: sized with the table, they never grow on their own in play.
    if (_freePairs.capacity() < _pairs.capacity()) {
      _freePairs.reserve(_pairs.capacity());
      _dirty.reserve(_pairs.capacity());
    }
  }
  // The first line only: the sides are written at the begin, before anything reads them, and a pair that never
  // begins never has its second line touched.
  Pair& p = _pairs[index];
  p.ResetFirstLine();
  // Sides follow Bullet's order of the first manifold (the collider that joined the world first comes first), which
  // depends on the scene alone; object ids are recycled and would not.
  p.a = &c0;
  p.b = &c1;
  _pairIndex.Insert(hash, index);
  return index;
}

void PairTracker::Started(btPersistentManifold* manifold) {
  if (_muted || manifold->getNumContacts() == 0) {
    return;
  }
  const btManifoldPoint& point = manifold->getContactPoint(0);
  ColliderImpl* c0 = ColliderOf(manifold->getBody0(), point.m_index0);
  ColliderImpl* c1 = ColliderOf(manifold->getBody1(), point.m_index1);
  if (c0 == nullptr || c1 == nullptr || c0 == c1) {
    return;
  }
  int& counted = CountedPairOf(manifold);
  if (counted != 0) {
    return;
  }
  const std::uint32_t index = FindOrAdd(c0->owner, c1->owner);
  Pair& p = _pairs[index];
  ++p.manifolds;
  p.manifold = manifold;
  // By id: c0 is live, so an equal id is the same collider, and the registry need not be asked.
  p.aIsBody0 = p.a.id() == c0->owner.id();
  const bool alone0 = AloneOnItsNode(manifold->getBody0());
  const bool alone1 = AloneOnItsNode(manifold->getBody1());
  p.alone[0] = p.aIsBody0 ? alone0 : alone1;
  p.alone[1] = p.aIsBody0 ? alone1 : alone0;
  counted = static_cast<int>(index) + 1;
  MarkDirty(index);
}

void PairTracker::Ended(btPersistentManifold* manifold) {
  if (_muted) {
    return;
  }
  int& counted = CountedPairOf(manifold);
  if (counted == 0) {
    return;
  }
  const auto index = static_cast<std::uint32_t>(counted - 1);
  counted = 0;
  Pair& p = _pairs[index];
  --p.manifolds;
  if (p.manifold == manifold) {
    p.manifold = nullptr;
  }
  MarkDirty(index);
}

void PairTracker::MarkDirty(std::uint32_t index) {
  Pair& p = _pairs[index];
  if (!p.dirty) {
    p.dirty = true;
    _dirty.push_back(index);
  }
}

void PairTracker::Release(std::uint32_t index) {
  // Left as it is: a record is set anew when it is taken again, and the handles it holds own nothing.
  _pairIndex.Erase(HashOf(KeyOf(_pairs[index])), index);
  _freePairs.push_back(index);
}

void PairTracker::Flush() {
  for (std::size_t i = 0; i < _dirty.size(); ++i) {
    const std::uint32_t index = _dirty[i];
    _pairs[index].dirty = false;
    // The colliders are looked up only for a pair that still touches: an end is told by the count alone.
    Collider* a = nullptr;
    Collider* b = nullptr;
    if (_pairs[index].manifolds > 0) {
      a = _pairs[index].a.Get();
      b = _pairs[index].b.Get();
    }
    {
      Pair& p = _pairs[index];
      const bool touching = p.manifolds > 0 && a != nullptr && b != nullptr;
      const bool trigger = touching && (a->isTrigger() || b->isTrigger());
      if (p.reported && (!touching || trigger != p.reportedTrigger)) {
        p.reported = false;
        --_open;
        Deliver(index, false);
        // Delivery may have changed the pair (a receiver turned a collider off): look again.
        a = nullptr;
        b = nullptr;
        if (_pairs[index].manifolds > 0) {
          a = _pairs[index].a.Get();
          b = _pairs[index].b.Get();
        }
      }
    }
    {
      Pair& p = _pairs[index];
      if (!p.reported && p.manifolds > 0 && a != nullptr && b != nullptr) {
        p.reported = true;
        p.reportedTrigger = a->isTrigger() || b->isTrigger();
        ++_open;
        Collider* colliders[2] = {a, b};
        for (int s = 0; s < 2; ++s) {
          p.sides[s].object = &colliders[s]->sceneObject();
          // A body on the collider's own node is on its own object: the body's object is looked at only when it is
          // another one. The manifold's start told it for most colliders; the others are asked here.
          const ColliderImpl& c = ImplAccess::Of(*colliders[s]);
          p.sides[s].bodyObject =
              !p.alone[s] && c.body != nullptr && c.body->node != c.node ? &c.body->owner.sceneObject() : nullptr;
        }
        p.unheard = false;  // new sides: asked again
        Deliver(index, true);
      }
    }
    const Pair& p = _pairs[index];
    if (!p.reported && p.manifolds == 0 && !p.dirty) {
      Release(index);
    }
  }
  _dirty.clear();
}

void PairTracker::Observe(const Pair& pair, bool begin) const {
  Collider* a = pair.a.Get();
  Collider* b = pair.b.Get();
  if (a != nullptr && b != nullptr) {
    _observer->OnPairEvent(pair.reportedTrigger, begin, *a, *b);
  }
}

Contact PairTracker::MakeContact(const Pair& pair, int side, bool begin, RigidBody* const bodies[2]) const {
  Contact c;
  c.collider = side == 0 ? pair.a : pair.b;
  c.other = side == 0 ? pair.b : pair.a;
  c.otherBody = bodies[1 - side];
  c.relativeVelocity = VelocityOf(bodies[side], begin) - VelocityOf(bodies[1 - side], begin);
  if (!begin || pair.manifold == nullptr) {
    return c;
  }
  // Bullet's normal points from the manifold's second body toward its first.
  const bool selfIsBody0 = (side == 0) == pair.aIsBody0;
  const int count = std::min(pair.manifold->getNumContacts(), Contact::MaxPoints);
  for (int i = 0; i < count; ++i) {
    const btManifoldPoint& mp = pair.manifold->getContactPoint(i);
    ContactPoint& cp = c.pointStore[static_cast<std::size_t>(i)];
    cp.point = FromBt(selfIsBody0 ? mp.m_positionWorldOnB : mp.m_positionWorldOnA);
    cp.normal = FromBt(selfIsBody0 ? mp.m_normalWorldOnB : -mp.m_normalWorldOnB);
    cp.separation = mp.getDistance();
  }
  c.pointCount = count;
  return c;
}

bool PairTracker::KnownUnheard(const Pair& pair) {
  return pair.unheard && pair.unheardComposition == SceneObject::compositionVersion() &&
         pair.unheardLayers == IContactReceiver::contactLayersVersion();
}

bool PairTracker::ContactHeard(const Pair& pair, bool begin) {
  for (int side = 0; side < 2; ++side) {
    const Collider* self = side == 0 ? pair.a.Get() : pair.b.Get();
    const Collider* other = side == 0 ? pair.b.Get() : pair.a.Get();
    if (other == nullptr) {
      continue;
    }
    const int otherLayer = other->sceneObject().layer();
    for (SceneObject* o : {ObjectOf(self, pair.sides[side].object), pair.sides[side].bodyObject.Get()}) {
      if (o == nullptr) {
        continue;
      }
      if (ReceiverDispatch::HearsContactsWith(*o, otherLayer, begin, OwnReceivers(self, *o, false))) {
        return true;
      }
    }
  }
  return false;
}

void PairTracker::Deliver(std::uint32_t index, bool begin) {
  if (_observer != nullptr) {
    Observe(_pairs[index], begin);
  }
  Pair& p = _pairs[index];
  if (p.reportedTrigger) {
    DeliverOverlap(index, begin);
    return;
  }
  if (!begin && KnownUnheard(p)) {
    return;  // nobody hears it, as nobody heard the begin: the sides are not read
  }
  if (!ContactHeard(p, begin)) {
    // Every receiver of both sides ignores it: no records, no calls.
    p.unheard = true;
    p.unheardComposition = SceneObject::compositionVersion();
    p.unheardLayers = IContactReceiver::contactLayersVersion();
    return;
  }
  DeliverContact(index, begin);
}

template <class Tell>
void PairTracker::ForEachHearer(const Pair& pair, bool trigger, Tell&& tell) {
  for (int side = 0; side < 2; ++side) {
    Collider* other = side == 0 ? pair.b.Get() : pair.a.Get();
    if (other == nullptr) {
      continue;  // destroyed: nothing left to name
    }
    for (SceneObject* o : {ObjectOf(side == 0 ? pair.a.Get() : pair.b.Get(), pair.sides[side].object),
                           pair.sides[side].bodyObject.Get()}) {
      if (o == nullptr) {
        continue;
      }
      // Asked again for each object: a receiver of the first may have destroyed the collider.
      const Collider* self = side == 0 ? pair.a.Get() : pair.b.Get();
      tell(side, *o, *other, OwnReceivers(self, *o, trigger));
    }
  }
}

void PairTracker::DeliverContact(std::uint32_t index, bool begin) {
  // Copied, and both records made before anyone hears: a receiver may turn a collider off, which destroys the
  // manifold and may move the pair table.
  const Pair pair = _pairs[index];
  // Each collider's body looked up once for both records (none for a destroyed collider).
  RigidBody* const bodies[2] = {BodyOf(pair.a.Get()), BodyOf(pair.b.Get())};
  const Contact contacts[2] = {MakeContact(pair, 0, begin, bodies), MakeContact(pair, 1, begin, bodies)};
  ForEachHearer(pair, false, [&](int side, SceneObject& object, Collider& /*other*/, ReceiverList* list) {
    ReceiverDispatch::ContactEvent(object, contacts[side], begin, list);
  });
}

void PairTracker::DeliverOverlap(std::uint32_t index, bool begin) {
  // Copied: a receiver may turn a collider off, which may move the pair table.
  const Pair pair = _pairs[index];
  ForEachHearer(pair, true, [&](int /*side*/, SceneObject& object, Collider& other, ReceiverList* list) {
    ReceiverDispatch::Overlap(object, other, begin, list);
  });
}

}  // namespace Engine::Detail
