#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace Engine::Detail {

class WorldImpl;
class ColliderImpl;
class BodyImpl;

// What the user pointer of every engine-made Bullet collision object points at. Objects made by queries carry none.
struct ObjectTag {
  WorldImpl* world = nullptr;
  // The collider of a static or trigger object, or the single collider a body uses as its shape directly.
  ColliderImpl* collider = nullptr;
  // The body the object moves with.
  BodyImpl* body = nullptr;

  static ObjectTag* Of(const btCollisionObject* object) {
    return object != nullptr ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
  }
};

}  // namespace Engine::Detail
