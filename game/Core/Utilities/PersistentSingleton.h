#pragma once
#include "game/Core/Utilities/Singleton.h"

namespace Ostwick::Core::Utilities {

// A singleton whose holder survives scene loads. A duplicate still removes itself, and the holder of the first
// instance is the one kept.
template <class T>
class PersistentSingleton : public Singleton<T> {
 protected:
  void OnCreate() override {
    Singleton<T>::OnCreate();
    if (const auto& instance = Singleton<T>::I) {
      if (Engine::Runtime* r = instance->runtime()) {
        r->MarkPersistent(instance->sceneObject());
      }
    }
  }
};

}  // namespace Ostwick::Core::Utilities
