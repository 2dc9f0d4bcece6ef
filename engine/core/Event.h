#pragma once
#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/EventTrace.h"
#include "engine/math/SmallList.h"

namespace Engine {

template <class Handler, class Owner>
class Event;

// A named, ordered list of handlers owned by its publisher. Anyone may subscribe and unsubscribe; only the owner
// raises (a publisher that wants others to raise exposes an operation of its own).
//
// Raising walks a snapshot of the list taken at the start of the raise, so handlers added or removed by a handler take
// effect at the next raise. A short list (most have one or two handlers, which the event holds in itself) is copied on
// the stack; a long one into snapshots kept per nesting depth and reused, so a raise allocates nothing once the list
// has been raised at its size before. A handler whose receiver was destroyed without unsubscribing is skipped.
// An error thrown by a handler ends the raise: later handlers do not run and the error reaches the raiser's caller.
template <class R, class... Args, class Owner>
class Event<Delegate<R(Args...)>, Owner> {
 public:
  using Handler = Delegate<R(Args...)>;

  // A member event: `publisher` is the component that owns it (named in traces).
  Event(const Object* publisher, std::string_view name) : _publisher(publisher), _name(name) {}
  // A class-level event, named in traces by its class.
  Event(std::string_view className, std::string_view name) : _className(className), _name(name) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Subscribe(Handler handler) { _handlers.push_back(handler); }
  template <auto Method, class T>
  void Subscribe(T* receiver) {
    Subscribe(Handler::template Of<Method>(receiver));
  }

  // Removes the last occurrence of an equal handler; nothing when there is none.
  void Unsubscribe(Handler handler) {
    for (auto it = _handlers.end(); it != _handlers.begin();) {
      if (*--it == handler) {
        _handlers.erase(it);
        return;
      }
    }
  }
  template <auto Method, class T>
  void Unsubscribe(T* receiver) {
    Unsubscribe(Handler::template Of<Method>(receiver));
  }

  std::size_t count() const { return _handlers.size(); }
  bool empty() const { return _handlers.empty(); }
  std::string_view name() const { return _name; }
  std::span<const Handler> handlers() const { return {_handlers.begin(), _handlers.end()}; }

 private:
  friend Owner;

  // For a handler type with a result, the raiser gets the last handler's result (none when nobody listened).
  auto Raise(Args... args) {
    if (EventTrace::active()) {
      EventTrace::Record(_publisher, _className, _name, args...);
    }
    if constexpr (std::is_void_v<R>) {
      ForEachHandler([&](const Handler& h) { h(args...); });
    } else {
      std::optional<R> result;
      ForEachHandler([&](const Handler& h) { result = h(args...); });
      return result;
    }
  }

  // Calls `call` for each handler of a snapshot of the list whose receiver is alive.
  template <class Call>
  void ForEachHandler(Call call) {
    if (_handlers.empty()) {
      return;
    }
    if (_handlers.size() <= StackSnapshotSize) {
      Handler copy[StackSnapshotSize];
      const std::size_t count = _handlers.size();
      std::copy(_handlers.begin(), _handlers.end(), copy);
      Walk({copy, count}, call);
    } else {
      const Snapshot snapshot(*this);
      Walk(snapshot.handlers, call);
    }
  }
  static constexpr std::size_t StackSnapshotSize = 4;

  template <class Call>
  static void Walk(std::span<const Handler> snapshot, Call& call) {
    for (const Handler& h : snapshot) {
      if (h.IsReceiverAlive()) {
        call(h);
      }
    }
  }

  struct Snapshot {
    explicit Snapshot(Event& e) : event(e), handlers(e.Acquire()) {}
    ~Snapshot() { --event._spill->depth; }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    Event& event;
    std::span<const Handler> handlers;
  };

  std::span<const Handler> Acquire() {
    if (_spill == nullptr) {
      _spill = std::make_unique<Spill>();
    }
    const std::size_t depth = _spill->depth++;
    if (_spill->snapshots.size() <= depth) {
      _spill->snapshots.push_back(std::make_unique<std::vector<Handler>>());
    }
    std::vector<Handler>& copy = *_spill->snapshots[depth];
    copy.assign(_handlers.begin(), _handlers.end());
    return copy;
  }

  const Object* _publisher = nullptr;
  std::string_view _className;
  std::string_view _name;
  SmallList<Handler, 2> _handlers;
  // The snapshots of a long list, one per nesting depth of its raises.
  struct Spill {
    std::vector<std::unique_ptr<std::vector<Handler>>> snapshots;
    std::size_t depth = 0;
  };
  std::unique_ptr<Spill> _spill;
};

}  // namespace Engine
