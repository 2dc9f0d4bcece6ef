#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/RoutineFramePool.h"

namespace Engine {

class RoutineScheduler;

// Awaitables of a timed routine: `co_await WaitFrame{};` resumes in the next frame, `co_await WaitSeconds{0.5f};`
// once that much scaled time has passed (never, while the time scale is 0).
struct WaitFrame {};
struct WaitSeconds {
  float seconds = 0.0f;
};

enum class RoutineWait : std::uint8_t { None, Frame, Seconds };

// The return type of a timed routine:
//   Engine::Routine Sink() { co_await Engine::WaitSeconds{1.0f}; ... }
// and started with Behaviour::StartRoutine(Sink()). A Routine that is never started destroys its frame.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Free(frame, size); }

    struct Awaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitFrame) noexcept {
      wait = RoutineWait::Frame;
      return {};
    }
    Awaiter await_transform(WaitSeconds w) noexcept {
      wait = RoutineWait::Seconds;
      seconds = w.seconds;
      return {};
    }

    RoutineWait wait = RoutineWait::None;
    // The scheduler's marks, kept in the frame that a resume touches anyway rather than in the routine's slot: a
    // routine waiting for frames is resumed without a read of its slot.
    bool resuming = false;
    bool stopRequested = false;
    float seconds = 0.0f;
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return static_cast<bool>(_handle); }
  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  explicit Routine(Handle h) : _handle(h) {}
  void Destroy() {
    if (_handle) {
      _handle.destroy();
      _handle = {};
    }
  }
  Handle _handle;
};

// Names one started routine. Stopping through a handle whose routine has finished or was stopped does nothing.
struct RoutineHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool IsNone() const { return generation == 0; }
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Engine
