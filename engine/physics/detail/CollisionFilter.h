#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace Engine::Detail {

// Decides which broadphase pairs exist at all, beyond the layer matrix: nothing of one body meets the rest of it,
// static meets static never, and two solids that are both static or kinematic (which neither push each other nor
// raise events) are not paired. Triggers still see kinematic and static neighbours, as long as one side moves.
//
// Bullet asks this for every overlapping pair of moving proxies in every step, so it reads only what sits in the
// collision objects themselves: how the object moves (user index) and which body it belongs to (user index 2). Both
// are on the line of the object that Bullet reads for every awake object in its step anyway.
class CollisionFilter final : public btOverlapFilterCallback {
 public:
  enum Motion : int { Static = 0, Kinematic = 1, Dynamic = 2 };

  // Marks an object: how it moves, and the id of its body (0 for none).
  static void Mark(btCollisionObject& object, Motion motion, int bodyId);

  // The decision itself, inline for the pair cache, which asks it for every pair the broadphase offers.
  static bool Pairs(const btBroadphaseProxy& proxy0, const btBroadphaseProxy& proxy1) {
    if ((proxy0.m_collisionFilterGroup & proxy1.m_collisionFilterMask) == 0 ||
        (proxy1.m_collisionFilterGroup & proxy0.m_collisionFilterMask) == 0) {
      return false;
    }
    const auto& object0 = *static_cast<const btCollisionObject*>(proxy0.m_clientObject);
    const auto& object1 = *static_cast<const btCollisionObject*>(proxy1.m_clientObject);
    const int body0 = object0.getUserIndex2();
    if (body0 != 0 && body0 == object1.getUserIndex2()) {
      return false;
    }
    const int m0 = object0.getUserIndex();
    const int m1 = object1.getUserIndex();
    if (m0 == Dynamic || m1 == Dynamic) {
      return true;
    }
    return (m0 != Static || m1 != Static) && (IsTrigger(object0) || IsTrigger(object1));
  }

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  static bool IsTrigger(const btCollisionObject& object) {
    return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
  }
};

}  // namespace Engine::Detail
