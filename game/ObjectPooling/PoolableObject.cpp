/*
 * Ends an object's life in a fixed order: deactivate, then destroy it if it has no pool, or else
 * raise the event and queue it.
 */
#include "game/ObjectPooling/PoolableObject.h"

#include "engine/core/Runtime.h"
#include "game/ObjectPooling/LifetimePool.h"

namespace Ostwick::ObjectPooling {

void PoolableObject::DestroyWithPooling() {
  if (_waiting) {
    return;
  }
  sceneObject().SetActive(false);
  if (_pool == nullptr) {
    if (Engine::Runtime* r = runtime()) {
      r->Destroy(sceneObject());
    }
    return;
  }
  OnDestroyWithPooling.Raise();
  _pool->CleanUpObject(*this);
}

}  // namespace Ostwick::ObjectPooling
