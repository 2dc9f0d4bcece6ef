#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Ostwick::Core::Utilities {

// A lazily found singleton: the first use searches the running runtime's scene (Engine::Runtime::Running) for an
// active T and keeps what it found (none when there is none; a later search happens once the kept one is destroyed).
// No registration, no duplicate removal. What it keeps lives in that runtime, so two runtimes find their own.
template <class T>
class OldSingleton : public Engine::Behaviour {
  struct Found {
    Engine::Ref<T> instance;
  };

 public:
  static T* I() {
    Engine::Runtime* r = Engine::Runtime::Running();
    if (r == nullptr) {
      return nullptr;
    }
    Engine::Ref<T>& found = r->Service<Found>().instance;
    if (!found) {
      found = r->template FindFirstActive<T>();
    }
    return found.Get();
  }
};

}  // namespace Ostwick::Core::Utilities
