#pragma once
#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Ostwick::Core::Utilities {

// Where a runtime keeps its instance of a singleton type: each runtime (the game's, an editor's preview) has its own.
template <class T>
struct SingletonSlot {
  Engine::Ref<T> instance;
};

// T::I: the instance of the running runtime (Engine::Runtime::Running), read as a checked handle. Class-level, so that
// game code reaches the one manager of its scene without an object at hand; it keeps nothing itself, so two runtimes
// never see each other's instance and a destroyed runtime leaves nothing behind.
template <class T>
class SingletonRef {
 public:
  Engine::Ref<T> ref() const {
    const Engine::Runtime* r = Engine::Runtime::Running();
    const SingletonSlot<T>* slot = r != nullptr ? r->FindService<SingletonSlot<T>>() : nullptr;
    return slot != nullptr ? slot->instance : Engine::Ref<T>();
  }
  operator Engine::Ref<T>() const { return ref(); }  // NOLINT(google-explicit-constructor): reads as the handle
  T* Get() const { return ref().Get(); }
  Engine::ObjectId id() const { return ref().id(); }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return ref().operator->(); }
  T& operator*() const { return *ref(); }
  friend bool operator==(const SingletonRef& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const SingletonRef& a, const T* b) { return a.Get() == b; }
};

// A component that exists once per scene and is reached through T::I. The first instance to run OnCreate registers;
// a later one removes itself (the component only) at the end of the frame, its own OnCreate work still running.
// After a scene load, I still names the destroyed instance and so reads as none until the new one registers.
//
// Subclasses with OnCreate work of their own override OnCreate and call Singleton<T>::OnCreate() first.
template <class T>
class Singleton : public Engine::Behaviour {
 public:
  static constexpr SingletonRef<T> I{};

 protected:
  void OnCreate() override { Register(); }

  // True when this component became the instance.
  bool Register() {
    T* self = static_cast<T*>(this);
    Engine::Runtime* r = runtime();
    if (r == nullptr) {
      return false;
    }
    Engine::Ref<T>& instance = r->Service<SingletonSlot<T>>().instance;
    if (instance && instance.Get() != self) {
      r->Destroy(*this);
      return false;
    }
    instance = self;
    return true;
  }
};

}  // namespace Ostwick::Core::Utilities
