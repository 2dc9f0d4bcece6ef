#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Ostwick::Core::Utilities {

// A component that exists once per scene and is reached through T::I. The first instance to run OnCreate registers;
// a later one removes itself (the component only) at the end of the frame, its own OnCreate work still running.
// After a scene load, I still names the destroyed instance and so reads as none until the new one registers.
//
// Subclasses with OnCreate work of their own override OnCreate and call Singleton<T>::OnCreate() first.
template <class T>
class Singleton : public Engine::Behaviour {
  static inline Engine::Ref<T> _instance;

 public:
  // Read-only to everyone but the registration.
  static inline const Engine::Ref<T>& I = _instance;

 protected:
  void OnCreate() override { Register(); }

  // True when this component became the instance.
  bool Register() {
    T* self = static_cast<T*>(this);
    if (_instance && _instance.Get() != self) {
      if (Engine::Runtime* r = runtime()) {
        r->Destroy(*this);
      }
      return false;
    }
    _instance = self;
    return true;
  }
};

}  // namespace Ostwick::Core::Utilities
