/*
 * Answers ray, overlap and sweep queries by narrowing candidates in two stages: a filter on whole
 * broadphase objects, then an exact test and a layer check on the single primitive hit. Rays and
 * overlaps share one pattern, a broadphase callback that hands accepted colliders to a lambda,
 * while sweeps collect through Bullet's own result callback. Overlaps and sweeps mark each
 * collider with the current stamp, so a new stamp has to be drawn before either begins. Output
 * lists are cleared first and filled in the order hits are met, not sorted by distance.
 */
#include "engine/physics/detail/WorldQueries.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BodyImpl.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderImpl.h"
#include "engine/physics/detail/ShapeTests.h"

namespace Engine::Detail {
namespace {

// Which objects and which of their parts a query may report.
struct QueryFilter {
  LayerBits mask;
  bool hitTriggers;

  // Coarse test, made before any shape is looked at. It sees just the proxy's group bits, so a
  // compound body that passes still needs the check of the single part in Accept.
  bool AcceptsObject(const btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (ObjectTag::Of(object) == nullptr) {
      return false;  // not one of ours (a query probe)
    }
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask.bits) == 0) {
      return false;
    }
    // Triggers are the objects without contact response. They pass only when the settings let
    // queries hit them.
    return hitTriggers || (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
  }

  // The collider behind a hit on `object` (a compound body reports the child), if its own layer passes.
  ColliderImpl* Accept(const btCollisionObject* object, int childIndex) const {
    const ObjectTag* tag = ObjectTag::Of(object);
    if (tag == nullptr) {
      return nullptr;
    }
    // An object tagged with a collider stands for that collider whatever the child index.
    // Otherwise the index picks the part of the tagged body.
    ColliderImpl* c =
        tag->collider != nullptr ? tag->collider : (tag->body != nullptr ? tag->body->PartAt(childIndex) : nullptr);
    if (c == nullptr || !mask.Contains(c->owner.sceneObject().layer())) {
      return nullptr;
    }
    return c;
  }
};

// Bullet passes a compound's child index in the triangle field and no shape info at all for a
// plain convex shape. That case becomes -1, the same value ForEachPrimitive uses for an object
// without children.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
  return info != nullptr ? info->m_triangleIndex : -1;
}

// Normalizes the normal here, so callers may pass one of any length. The body is taken from the
// collider, not from the object hit, and is null for a collider without one.
RaycastHit MakeHit(ColliderImpl& c, Vec3 point, Vec3 normal, float distance) {
  RaycastHit hit;
  hit.point = point;
  hit.normal = normal.Normalized();
  hit.distance = distance;
  hit.collider = &c.owner;
  hit.rigidBody = c.body != nullptr ? &c.body->owner : nullptr;
  return hit;
}

Vec3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
  return FromBt(inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal);
}

// Gathers each collider the sweep touches once. A collider already carrying this stamp is skipped,
// which also covers those SphereCastAll reported as overlapping at the start.
class AllSweeps final : public btCollisionWorld::ConvexResultCallback {
 public:
  AllSweeps(QueryFilter filter, float length, std::uint64_t stamp, std::vector<RaycastHit>& hits)
      : _filter(filter), _length(length), _stamp(stamp), _hits(hits) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return _filter.AcceptsObject(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    ColliderImpl* c = _filter.Accept(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    if (c != nullptr && c->queryStamp != _stamp) {
      c->queryStamp = _stamp;
      // Despite its name, the hit point of a convex sweep is in world space, and only the normal
      // may need turning. The fraction runs over the clipped sweep: 0.25 of a length of 16 is a
      // distance of 4.
      _hits.push_back(MakeHit(*c, FromBt(r.m_hitPointLocal),
                              WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace),
                              r.m_hitFraction * _length));
    }
    return m_closestHitFraction;  // stays 1: every hit along the whole sweep
  }

 private:
  QueryFilter _filter;
  float _length;
  std::uint64_t _stamp;
  std::vector<RaycastHit>& _hits;
};

// Calls fn(childIndex, shape, placement) for each primitive of an object: itself, or a compound body's children.
template <class Fn>
void ForEachPrimitive(const btCollisionObject& object, Fn&& fn) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
    fn(-1, *shape, object.getWorldTransform());
    return;
  }
  // Goes one level down. A child's transform is relative to the body, so the body's transform is
  // applied on the left.
  const auto& compound = static_cast<const btCompoundShape&>(*shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    fn(i, *compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i));
  }
}

// Walks the broadphase along a ray and calls hit(collider, t, normal) for every accepted primitive it enters.
template <class Hit>
class RayWalk final : public btBroadphaseRayCallback {
 public:
  RayWalk(QueryFilter filter, const btVector3& from, const btVector3& dir, btScalar length, Hit& hit)
      : _filter(filter), _from(from), _dir(dir), _length(length), _hit(hit) {
    // Bullet's tree walk reads the inverse direction, the signs and the maximum length from the
    // callback, so they must be set before rayTest. A zero component gets a huge inverse instead
    // of a division by zero.
    for (int axis = 0; axis < 3; ++axis) {
      m_rayDirectionInverse[axis] = dir[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[axis];
      m_signs[axis] = m_rayDirectionInverse[axis] < 0 ? 1u : 0u;
    }
    m_lambda_max = length;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (!_filter.AcceptsObject(proxy)) {
      return true;
    }
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    ForEachPrimitive(*object, [&](int child, const btCollisionShape& shape, const btTransform& placement) {
      btScalar t = 0;
      btVector3 normal;
      // The direction is a unit vector, so t is a distance in world units. The layer check follows
      // the shape test and runs only for primitives really hit.
      if (ShapeTests::Ray(shape, placement, _from, _dir, _length, t, normal)) {
        if (ColliderImpl* c = _filter.Accept(object, child)) {
          _hit(*c, t, FromBt(normal));
        }
      }
    });
    return true;
  }

 private:
  QueryFilter _filter;
  btVector3 _from;
  btVector3 _dir;
  btScalar _length;
  Hit& _hit;
};

// Calls add(collider) for every accepted primitive a sphere overlaps, each collider once per query stamp.
template <class Add>
class SphereWalk final : public btBroadphaseAabbCallback {
 public:
  SphereWalk(QueryFilter filter, const btVector3& center, btScalar radius, std::uint64_t stamp, Add& add)
      : _filter(filter), _center(center), _radius(radius), _stamp(stamp), _add(add) {}
  bool process(const btBroadphaseProxy* proxy) override {
    if (!_filter.AcceptsObject(proxy)) {
      return true;
    }
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    ForEachPrimitive(*object, [&](int child, const btCollisionShape& shape, const btTransform& placement) {
      if (ShapeTests::SphereOverlaps(shape, placement, _center, _radius)) {
        ColliderImpl* c = _filter.Accept(object, child);
        if (c != nullptr && c->queryStamp != _stamp) {
          c->queryStamp = _stamp;
          _add(*c);
        }
      }
    });
    return true;
  }

 private:
  QueryFilter _filter;
  btVector3 _center;
  btScalar _radius;
  std::uint64_t _stamp;
  Add& _add;
};

bool Usable(Vec3 direction, float maxDistance, Vec3& unit) {
  const float length = direction.Length();
  // Written as negated comparisons because a comparison with NaN is false. An infinite distance
  // passes and is cut down later by ClipToWorld.
  if (!(length > 1e-8f) || !(maxDistance > 0.0f)) {  // also refuses NaN
    return false;
  }
  unit = direction / length;
  return true;
}

}  // namespace

WorldQueries::WorldQueries(btCollisionWorld& world, const PhysicsSettings& settings)
    : _world(world), _settings(settings) {}

// Slab test against the padded bounds. The length is measured from the origin, not from the entry
// point. With bounds of -5 to 5, pad 1, an origin at x = -10 and direction +x, the slab runs from
// -6 to 6, entry is at 4, exit at 16, and the length is 16 even for an infinite distance.
bool WorldQueries::ClipToWorld(Vec3 origin, Vec3 unit, float maxDistance, float pad, float& length) const {
  if (_world.getNumCollisionObjects() == 0) {
    return false;
  }
  btVector3 lo;
  btVector3 hi;
  _world.getBroadphase()->getBroadphaseAabb(lo, hi);
  float enter = 0.0f;
  float exit = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis];
    const float d = unit[axis];
    const float a = lo[axis] - pad;
    const float b = hi[axis] + pad;
    // Nearly parallel to this pair of planes: dividing would blow up, so the ray either lies
    // between them for its whole length or misses.
    if (std::fabs(d) < 1e-12f) {
      if (o < a || o > b) {
        return false;
      }
      continue;
    }
    float t0 = (a - o) / d;
    float t1 = (b - o) / d;
    if (t0 > t1) {
      std::swap(t0, t1);
    }
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
  }
  // Entry starts at 0, so bounds wholly behind the origin give a negative exit and are refused
  // here too.
  if (exit < enter) {
    return false;
  }
  length = exit;
  return length > 0.0f;
}

std::optional<RaycastHit> WorldQueries::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerBits mask) const {
  Vec3 unit;
  float length = 0.0f;
  if (!Usable(direction, maxDistance, unit) || !ClipToWorld(origin, unit, maxDistance, 1.0f, length)) {
    return std::nullopt;
  }
  ColliderImpl* best = nullptr;
  float bestT = length;
  Vec3 bestNormal;
  auto keepNearest = [&](ColliderImpl& c, float t, Vec3 normal) {
    // The null check lets a first hit at exactly the full length count. On a tie the collider met
    // first stays.
    if (best == nullptr || t < bestT) {
      best = &c;
      bestT = t;
      bestNormal = normal;
    }
  };
  const btVector3 from = ToBt(origin);
  RayWalk walk(QueryFilter{mask, _settings.queriesHitTriggers}, from, ToBt(unit), length, keepNearest);
  _world.getBroadphase()->rayTest(from, ToBt(origin + unit * length), walk);
  if (best == nullptr) {
    return std::nullopt;
  }
  return MakeHit(*best, origin + unit * bestT, bestNormal, bestT);
}

int WorldQueries::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerBits mask,
                             std::vector<RaycastHit>& hits) const {
  hits.clear();
  Vec3 unit;
  float length = 0.0f;
  if (!Usable(direction, maxDistance, unit) || !ClipToWorld(origin, unit, maxDistance, 1.0f, length)) {
    return 0;
  }
  // No stamp is used here: there is one entry for each accepted primitive the ray hits.
  auto keepAll = [&](ColliderImpl& c, float t, Vec3 normal) {
    hits.push_back(MakeHit(c, origin + unit * t, normal, t));
  };
  const btVector3 from = ToBt(origin);
  RayWalk walk(QueryFilter{mask, _settings.queriesHitTriggers}, from, ToBt(unit), length, keepAll);
  _world.getBroadphase()->rayTest(from, ToBt(origin + unit * length), walk);
  return static_cast<int>(hits.size());
}

// Relies on the caller having advanced the stamp; with an old one, colliders found by the previous
// query would be skipped. The box around the sphere only culls, and the walk tests the sphere
// itself.
template <class Add>
void WorldQueries::ForEachOverlap(Vec3 center, float radius, LayerBits mask, Add&& add) {
  const btVector3 c = ToBt(center);
  const btVector3 reach(radius, radius, radius);
  SphereWalk<std::remove_reference_t<Add>> walk(QueryFilter{mask, _settings.queriesHitTriggers}, c, radius, _stamp,
                                                add);
  _world.getBroadphase()->aabbTest(c - reach, c + reach, walk);
}

int WorldQueries::OverlapSphere(Vec3 center, float radius, LayerBits mask, std::vector<Ref<Collider>>& colliders) {
  colliders.clear();
  // Refuses negative and NaN radii, while zero is allowed and tests a point.
  if (!(radius >= 0.0f)) {
    return 0;
  }
  ++_stamp;
  ForEachOverlap(center, radius, mask, [&](ColliderImpl& c) { colliders.emplace_back(&c.owner); });
  return static_cast<int>(colliders.size());
}

int WorldQueries::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerBits mask,
                                std::vector<RaycastHit>& hits) {
  hits.clear();
  if (!(radius >= 0.0f)) {
    return 0;
  }
  ++_stamp;
  Vec3 unit;
  // Without a usable direction the call still reports what the sphere overlaps at its origin; only
  // the sweep is left out.
  const bool moves = Usable(direction, maxDistance, unit);
  // Bullet's sweep does not report what the sphere starts in; those come first, at distance 0.
  ForEachOverlap(origin, radius, mask,
                 [&](ColliderImpl& c) { hits.push_back(MakeHit(c, origin, moves ? -unit : Vec3{}, 0.0f)); });
  float length = 0.0f;
  // The sphere touches things while its centre is still a radius outside the bounds, so the pad
  // grows with it: radius 2 gives a pad of 3.
  if (!moves || !ClipToWorld(origin, unit, maxDistance, radius + 1.0f, length)) {
    return static_cast<int>(hits.size());
  }
  // The probe is a shared member resized for each sweep, so two sweeps on one instance must not
  // run at the same time. The sweep uses at least 1e-4, though the overlap above took the radius
  // as given.
  _probeShape.setUnscaledRadius(std::max(radius, 1e-4f));
  AllSweeps sweeps(QueryFilter{mask, _settings.queriesHitTriggers}, length, _stamp, hits);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  // The end point must lie exactly the clipped length away, because AllSweeps turns hit fractions
  // into distances with that same length.
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
  _world.convexSweepTest(&_probeShape, from, to, sweeps);
  return static_cast<int>(hits.size());
}

}  // namespace Engine::Detail
