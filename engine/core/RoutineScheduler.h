#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace Engine {

class Behaviour;
class Clock;

// Runs the timed routines of all behaviours, once per frame after the every-frame phase. Routines resume in the order
// they were started; one started during the pass waits for the next frame.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait, then keeps it. A routine that ends before waiting gives a handle that is
  // already finished.
  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(Behaviour& owner);
  bool IsRunning(RoutineHandle handle) const;

  // Resumes every routine whose wait is over; returns how many resumed.
  int ResumeDue();
  std::size_t runningCount() const { return _running; }

 private:
  static constexpr std::uint32_t NoSlot = UINT32_MAX;

  struct Slot {
    Routine::Handle coroutine;
    Behaviour* owner = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t prevOfOwner = NoSlot;
    std::uint32_t nextOfOwner = NoSlot;
    std::uint32_t orderPos = NoSlot;
    std::int64_t waitFrame = 0;
    double wakeTime = 0.0;
    // Kept here rather than read from the coroutine frame: every frame asks it of every waiting routine.
    bool waitsSeconds = false;
    bool inUse = false;
    bool resuming = false;
    bool stopRequested = false;
  };

  // Resumes the coroutine of `index`; returns false when it ended (and its slot was freed).
  bool Step(std::uint32_t index);
  void RecordWait(Slot& slot);
  bool IsDue(const Slot& slot) const;
  void Free(std::uint32_t index);
  void Unlink(std::uint32_t index);
  void CompactOrder();

  const Clock& _clock;
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<std::uint32_t> _order;  // slots in start order; NoSlot marks a stopped one until the next compaction
  std::size_t _running = 0;
  bool _orderHasHoles = false;
};

}  // namespace Engine
