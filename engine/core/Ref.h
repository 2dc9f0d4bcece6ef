#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Error.h"
#include "engine/core/Object.h"

namespace Engine {

// A checked handle to an engine object. It tests as none once its object is destroyed, and dereferencing none raises
// NullReferenceError (which ends the current phase call or handler) instead of touching freed memory.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): none converts implicitly, as a pointer would
  Ref(T* object) : _id(object ? AsObject(object)->id() : ObjectId{}), _ptr(object) {}  // NOLINT
  Ref(T& object) : Ref(&object) {}                                                     // NOLINT
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : Ref(other.Get()) {}  // NOLINT

  T* Get() const { return Object::IsLive(_id) ? _ptr : nullptr; }
  explicit operator bool() const { return Object::IsLive(_id); }
  bool IsNone() const { return !Object::IsLive(_id); }

  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }

  ObjectId id() const { return _id; }
  void Reset() { *this = Ref(); }

  // Two handles are equal when they were made from the same object; a destroyed object's handle equals none.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.IsNone(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  // Interfaces are not Objects themselves; the component behind one is found through the vtable.
  static const Object* AsObject(const T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return p;
    } else {
      return dynamic_cast<const Object*>(p);
    }
  }
  T& Deref() const {
    T* p = Get();
    if (p == nullptr) {
      throw NullReferenceError("The object of this reference has been destroyed or was never set");
    }
    return *p;
  }

  ObjectId _id;
  T* _ptr = nullptr;
};

// The checked equivalent of dynamic_cast for handles.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
  return Ref<T>(dynamic_cast<T*>(from.Get()));
}

}  // namespace Engine
