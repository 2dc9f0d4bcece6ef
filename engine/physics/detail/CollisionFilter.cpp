/*
 * Stores the marks that Pairs reads, and answers Bullet's virtual filter call with it.
 */
#include "engine/physics/detail/CollisionFilter.h"

namespace Engine::Detail {

// Marking anew leaves existing pairs in place; PairCache::DropRefused removes those now refused.
void CollisionFilter::Mark(btCollisionObject& object, Motion motion, int bodyId) {
  object.setUserIndex(motion);
  object.setUserIndex2(bodyId);
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  return Pairs(*proxy0, *proxy1);
}

}  // namespace Engine::Detail
