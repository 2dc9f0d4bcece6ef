#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Ostwick::Core::Utilities {

// A lazily found singleton: the first use searches the loaded scene for an active T and keeps what it found (none
// when there is none; a later search happens once the kept one is destroyed). No registration, no duplicate removal.
template <class T>
class OldSingleton : public Engine::Behaviour {
  static inline Engine::Ref<T> _i;

 public:
  static T* I() {
    if (!_i) {
      if (Engine::Runtime* r = Engine::Runtime::Current()) {
        _i = r->template FindFirstActive<T>();
      }
    }
    return _i.Get();
  }
};

}  // namespace Ostwick::Core::Utilities
