/*
 * Keeps its copies in a queue that doubles as their age order: each spawn puts its copy at the
 * back, so the front holds the one spawned longest ago.
 */
#include "game/ObjectPooling/NonLifetimePool.h"

#include "engine/core/Error.h"
#include "engine/core/Runtime.h"

namespace Ostwick::ObjectPooling {

Engine::SceneObject& NonLifetimePool::Instantiate(Engine::Vec3 position, Engine::Quat rotation, Engine::Vec3 scale,
                                                  Engine::SceneNode* parent) {
  Engine::SceneObject* copy = nullptr;
  if (_pool.size() >= static_cast<std::size_t>(_size)) {
    copy = _pool.pop_front().Get();
  }
  if (copy == nullptr) {
    // Below the size, or the oldest copy went with its scene: make a new one.
    Engine::Runtime* runtime = Engine::Runtime::Running();
    if (runtime == nullptr) {
      throw Engine::Error("A pool can only spawn while a scene runs");
    }
    copy = &runtime->Instantiate(*_objectTemplate, position, rotation, parent);
  }
  // A reused copy was popped first, so the count stays at `_size`. With size 2 and A, B queued,
  // the third spawn pops A and leaves B, A.
  _pool.push_back(Engine::Ref<Engine::SceneObject>(copy));
  Place(*copy, position, rotation, scale, parent);
  return *copy;
}

}  // namespace Ostwick::ObjectPooling
