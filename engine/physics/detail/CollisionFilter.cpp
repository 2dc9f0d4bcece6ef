#include "engine/physics/detail/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace Engine::Detail {
namespace {
bool IsTrigger(const btCollisionObject& object) {
  return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}
}  // namespace

void CollisionFilter::Mark(btCollisionObject& object, Motion motion, int bodyId) {
  object.setUserIndex(motion);
  object.setUserIndex2(bodyId);
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
      (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
    return false;
  }
  const auto& object0 = *static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto& object1 = *static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  const int body0 = object0.getUserIndex2();
  if (body0 != 0 && body0 == object1.getUserIndex2()) {
    return false;
  }
  const int m0 = object0.getUserIndex();
  const int m1 = object1.getUserIndex();
  if (m0 == Dynamic || m1 == Dynamic) {
    return true;
  }
  if (m0 == Static && m1 == Static) {
    return false;
  }
  return IsTrigger(object0) || IsTrigger(object1);
}

}  // namespace Engine::Detail
