#pragma once
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/EventTrace.h"

namespace Engine {

template <class Handler, class Owner>
class Event;

// A named, ordered list of handlers owned by its publisher. Anyone may subscribe and unsubscribe; only the owner
// raises (a publisher that wants others to raise exposes an operation of its own).
//
// Raising walks a snapshot of the list taken at the start of the raise, so handlers added or removed by a handler take
// effect at the next raise. A short list is copied onto the stack; longer ones into snapshots kept per nesting depth
// and reused, so a raise allocates nothing once the list has been raised at its size before. A handler whose receiver
// was destroyed without unsubscribing is skipped. An error thrown by a handler ends the raise: later handlers do not
// run and the error reaches the raiser's caller.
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
    for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
      if (*it == handler) {
        _handlers.erase(std::next(it).base());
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
  const std::vector<Handler>& handlers() const { return _handlers; }

 private:
  friend Owner;

  // For a handler type with a result, the raiser gets the last handler's result (none when nobody listened).
  auto Raise(Args... args) {
    if (EventTrace::active()) {
      EventTrace::Record(_publisher, _className, _name, args...);
    }
    if constexpr (std::is_void_v<R>) {
      ForEachLiveHandler([&](const Handler& h) { h(args...); });
    } else {
      std::optional<R> result;
      ForEachLiveHandler([&](const Handler& h) { result = h(args...); });
      return result;
    }
  }

  // Most events have a listener or two, raised by thousands of objects a frame: their snapshot is taken on the
  // raiser's stack, which spares reading the kept snapshots, two more blocks of their own, on every raise.
  static constexpr std::size_t StackSnapshot = 4;

  template <class Call>
  void ForEachLiveHandler(Call&& call) {
    const std::size_t count = _handlers.size();
    if (count == 0) {
      return;
    }
    if (count <= StackSnapshot) {
      std::array<Handler, StackSnapshot> copy;
      std::copy_n(_handlers.begin(), count, copy.begin());
      for (std::size_t i = 0; i < count; ++i) {
        if (copy[i].IsReceiverAlive()) {
          call(copy[i]);
        }
      }
      return;
    }
    Snapshot snapshot(*this);
    for (const Handler& h : snapshot.handlers) {
      if (h.IsReceiverAlive()) {
        call(h);
      }
    }
  }

  struct Snapshot {
    explicit Snapshot(Event& e) : event(e), handlers(e.Acquire()) {}
    ~Snapshot() { --event._depth; }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    Event& event;
    const std::vector<Handler>& handlers;
  };

  const std::vector<Handler>& Acquire() {
    const std::size_t depth = _depth++;
    if (_snapshots.size() <= depth) {
      _snapshots.push_back(std::make_unique<std::vector<Handler>>());
    }
    std::vector<Handler>& copy = *_snapshots[depth];
    copy.assign(_handlers.begin(), _handlers.end());
    return copy;
  }

  const Object* _publisher = nullptr;
  std::string_view _className;
  std::string_view _name;
  std::vector<Handler> _handlers;
  std::vector<std::unique_ptr<std::vector<Handler>>> _snapshots;
  std::size_t _depth = 0;
};

}  // namespace Engine
