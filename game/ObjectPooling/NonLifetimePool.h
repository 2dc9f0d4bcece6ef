#pragma once
#include <memory>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/RingQueue.h"
#include "game/ObjectPooling/IObjectPool.h"

namespace Ostwick::ObjectPooling {

// A ring of at most `size` copies that are never given back: once full, each spawn takes the oldest copy and moves
// it, whether or not it is still in use.
class NonLifetimePool final : public IObjectPool {
 public:
  // `size` below 1 is taken as 1: a ring needs at least one copy to hand out.
  static std::unique_ptr<NonLifetimePool> CreatePool(const Engine::SceneObject& objectTemplate, int size = 20) {
    return std::unique_ptr<NonLifetimePool>(new NonLifetimePool(objectTemplate, size));
  }
  NonLifetimePool(const NonLifetimePool&) = delete;
  NonLifetimePool& operator=(const NonLifetimePool&) = delete;

  using IObjectPool::Instantiate;
  Engine::SceneObject& Instantiate(Engine::Vec3 position, Engine::Quat rotation, Engine::Vec3 scale,
                                   Engine::SceneNode* parent) override;

  int size() const { return _size; }
  std::size_t copyCount() const { return _pool.size(); }

 private:
  NonLifetimePool(const Engine::SceneObject& objectTemplate, int size)
      : _objectTemplate(&objectTemplate), _size(size < 1 ? 1 : size) {}

  Engine::RingQueue<Engine::Ref<Engine::SceneObject>> _pool;
  const Engine::SceneObject* _objectTemplate;
  int _size;
};

}  // namespace Ostwick::ObjectPooling
