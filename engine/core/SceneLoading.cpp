/*
 * Loading empties the scene, runs the builder while the store notes new object ids in _built, then
 * wakes the active ones or, if the builder throws, destroys them and rethrows.
 */
#include "engine/core/SceneLoading.h"

#include "engine/core/Runtime.h"

namespace Engine {

void SceneLoading::LoadNow(const Builder& builder) {
  _runtime.UnloadScene(false);
  _built.clear();
  if (_depth++ == 0) {
    _runtime._store.NoteAddedInto(&_built);
  }
  auto leave = [this] {
    if (--_depth == 0) {
      _runtime._store.NoteAddedInto(nullptr);
    }
  };
  try {
    builder(_runtime);
  } catch (...) {
    leave();
    for (ObjectId id : _built) {
      if (auto* o = dynamic_cast<SceneObject*>(Object::Resolve(id)); o != nullptr && o->node().parent() == nullptr) {
        _runtime.DestroyTree(*o);
      }
    }
    _built.clear();
    throw;
  }
  leave();
  std::vector<ObjectId> built;
  // Swapped out first, so a load started from a woken object's hook cannot clear the list being
  // walked.
  built.swap(_built);
  for (ObjectId id : built) {
    auto* o = dynamic_cast<SceneObject*>(Object::Resolve(id));
    if (o != nullptr && o->activeInHierarchy()) {
      _runtime._lifecycle.WakeObject(*o);
    }
  }
}

void SceneLoading::RunPending() {
  if (_pending) {
    Builder builder = std::move(_pending);
    _pending = nullptr;
    LoadNow(builder);
  }
}

}  // namespace Engine
