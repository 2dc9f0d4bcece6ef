#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace Engine::Detail {

// Where a collision object keeps what Bullet hands out only by value, for the passes that ask the memory for it
// ahead of time.
struct CollisionObjectFields : btCollisionObject {
  static const int* ActivationState(const btCollisionObject& object) {
    return &(object.*&CollisionObjectFields::m_activationState1);
  }
  static const int* CollisionFlags(const btCollisionObject& object) {
    return &(object.*&CollisionObjectFields::m_collisionFlags);
  }
  // The count Bullet's setters raise; for a write-back that must leave it as Bullet's own integration does.
  static int& UpdateRevision(btCollisionObject& object) { return object.*&CollisionObjectFields::m_updateRevision; }
};

}  // namespace Engine::Detail
