#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/RingQueue.h"
#include "game/ObjectPooling/IObjectPool.h"
#include "game/ObjectPooling/PoolableObject.h"

namespace Ostwick::ObjectPooling {

// An unbounded pool: copies come back through PoolableObject::DestroyWithPooling and wait, inactive, for reuse,
// the one returned longest ago first. An empty pool makes a new copy.
class LifetimePool final : public IObjectPool {
 public:
  // `objectTemplate` is the PoolableObject on the root of the object to copy (of an object template, or of a scene
  // object used as one).
  // Copies point back at their pool, so a pool stays where it was made.
  static std::unique_ptr<LifetimePool> CreatePool(const PoolableObject& objectTemplate) {
    return std::unique_ptr<LifetimePool>(new LifetimePool(objectTemplate));
  }
  LifetimePool(const LifetimePool&) = delete;
  LifetimePool& operator=(const LifetimePool&) = delete;

  using IObjectPool::Instantiate;
  Engine::SceneObject& Instantiate(Engine::Vec3 position, Engine::Quat rotation, Engine::Vec3 scale,
                                   Engine::SceneNode* parent) override;

  std::size_t waitingCount() const { return _destroyedObjects.size(); }
  const PoolableObject* objectTemplate() const { return _objectTemplate; }

 private:
  friend class PoolableObject;
  explicit LifetimePool(const PoolableObject& objectTemplate) : _objectTemplate(&objectTemplate) {}
  void CleanUpObject(PoolableObject& poolableObject);

  Engine::RingQueue<Engine::Ref<PoolableObject>> _destroyedObjects;
  const PoolableObject* _objectTemplate;
};

}  // namespace Ostwick::ObjectPooling
