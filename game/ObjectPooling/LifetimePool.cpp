/*
 * Hands out waiting copies of a template from the front of a queue and makes a new one through the
 * running scene when the queue yields no living copy. Copies rejoin at the back through
 * CleanUpObject, which PoolableObject::DestroyWithPooling calls once it has deactivated the
 * object.
 */
#include "game/ObjectPooling/LifetimePool.h"

#include "engine/core/Error.h"
#include "engine/core/Runtime.h"

namespace Ostwick::ObjectPooling {

Engine::SceneObject& LifetimePool::Instantiate(Engine::Vec3 position, Engine::Quat rotation, Engine::Vec3 scale,
                                               Engine::SceneNode* parent) {
  PoolableObject* copy = nullptr;
  // Copies destroyed with their scene are skipped: the queue may outlive them.
  while (copy == nullptr && !_destroyedObjects.empty()) {
    copy = _destroyedObjects.pop_front().Get();
  }
  if (copy == nullptr) {
    Engine::Runtime* runtime = Engine::Runtime::Running();
    if (runtime == nullptr) {
      throw Engine::Error("A pool can only spawn while a scene runs");
    }
    Engine::SceneObject& object = runtime->Instantiate(_objectTemplate->sceneObject(), position, rotation, parent);
    copy = object.GetComponent<PoolableObject>();
  }
  // Set on reused copies as well as new ones. The cleared flag matters most: while it is set,
  // DestroyWithPooling returns at once and the copy could not come back.
  copy->_pool = this;
  copy->_waiting = false;
  Place(copy->sceneObject(), position, rotation, scale, parent);
  return copy->sceneObject();
}

void LifetimePool::CleanUpObject(PoolableObject& poolableObject) {
  poolableObject._waiting = true;
  _destroyedObjects.push_back(Engine::Ref<PoolableObject>(poolableObject));
}

}  // namespace Ostwick::ObjectPooling
