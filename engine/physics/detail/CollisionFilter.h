#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

class btCollisionObject;

namespace Engine::Detail {

// Decides which broadphase pairs exist at all, beyond the layer matrix: nothing of one body meets the rest of it,
// static meets static never, and two solids that are both static or kinematic (which neither push each other nor
// raise events) are not paired. Triggers still see kinematic and static neighbours, as long as one side moves.
//
// Bullet asks this for every overlapping pair of moving proxies in every step, so it reads only what sits in the
// collision objects themselves: how the object moves (user index) and which body it belongs to (user index 2).
class CollisionFilter final : public btOverlapFilterCallback {
 public:
  enum Motion : int { Static = 0, Kinematic = 1, Dynamic = 2 };

  // Marks an object: how it moves, and the id of its body (0 for none).
  static void Mark(btCollisionObject& object, Motion motion, int bodyId);

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace Engine::Detail
