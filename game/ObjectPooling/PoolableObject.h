#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace Ostwick::ObjectPooling {

class LifetimePool;

// Carried by every object a LifetimePool hands out; ends the object's life by giving it back.
class PoolableObject : public Engine::Behaviour {
 public:
  using PoolableHandler = Engine::Delegate<void()>;

  // Raised while the object is already inactive and before it is queued: subscribers restore their initial state.
  Engine::Event<PoolableHandler, PoolableObject> OnDestroyWithPooling{this, "OnDestroyWithPooling"};

  void InitializeWithPool(LifetimePool* pool) { _pool = pool; }
  LifetimePool* pool() const { return _pool; }
  // Whether it sits in its pool's queue, waiting for the next spawn.
  bool isWaitingInPool() const { return _waiting; }

  // Deactivates the object and returns it to its pool (or destroys it when it has none). An object already waiting
  // in its pool is left alone: queueing it twice would hand it to two spawns.
  void DestroyWithPooling();

 private:
  friend class LifetimePool;
  LifetimePool* _pool = nullptr;
  bool _waiting = false;
};

}  // namespace Ostwick::ObjectPooling
