#pragma once
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

template <class Signature>
class Delegate;

// An operation bound to a receiver, or a free operation with no receiver. Two delegates are equal when they name the
// same receiver and the same operation, also when one of them was built anew, so that unsubscribing can find the
// delegate that subscribing stored. When the receiver is an engine object, the delegate also remembers its id, so that
// an event can skip a receiver that was destroyed without unsubscribing.
template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  using Result = R;

  Delegate() = default;

  template <auto Method, class T>
  static Delegate Of(T* receiver) {
    Delegate d;
    d._receiver = const_cast<void*>(static_cast<const void*>(receiver));
    d._thunk = &MemberThunk<Method, T>;
    if constexpr (std::is_base_of_v<Object, T>) {
      d._receiverId = receiver->id();
    } else if constexpr (std::is_polymorphic_v<T>) {
      if (const auto* object = dynamic_cast<const Object*>(receiver)) {
        d._receiverId = object->id();
      }
    }
    return d;
  }

  template <auto Function>
  static Delegate Of() {
    Delegate d;
    d._thunk = &FreeThunk<Function>;
    return d;
  }

  R operator()(Args... args) const { return _thunk(_receiver, static_cast<Args&&>(args)...); }

  bool IsSet() const { return _thunk != nullptr; }
  // False only for a receiver that is an engine object and has been destroyed.
  bool IsReceiverAlive() const { return _receiverId.IsNone() || Object::IsLive(_receiverId); }
  const void* receiver() const { return _receiver; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a._receiver == b._receiver && a._thunk == b._thunk;
  }

 private:
  using Thunk = R (*)(void*, Args&&...);

  template <auto Method, class T>
  static R MemberThunk(void* receiver, Args&&... args) {
    return (static_cast<T*>(receiver)->*Method)(static_cast<Args&&>(args)...);
  }
  template <auto Function>
  static R FreeThunk(void*, Args&&... args) {
    return Function(static_cast<Args&&>(args)...);
  }

  void* _receiver = nullptr;
  Thunk _thunk = nullptr;
  ObjectId _receiverId;
};

}  // namespace Engine
