#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace Engine {

class Behaviour;
class Clock;

// Runs the timed routines of all behaviours, once per frame after the every-frame phase. Routines resume in the order
// they were started; one started during the pass waits for the next frame.
//
// A pass touches only what is due: the routines waiting for a frame sit in a list of their own (in start order), those
// waiting for seconds in a heap by wake time, so thousands of timers cost nothing until theirs comes.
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

  // Where a routine waits: in the frame list, in the timer heap, or in neither (running now, or taken out for a pass).
  enum class Place : std::uint8_t { None, Frames, Timers };

  // Where a resumed routine came from: a start, the timers due, or its place in the frame list.
  enum class From : std::uint8_t { Start, Timer, FrameList };

  // A timer's resume and the heap's moves read a routine's slot: one cache line each.
  struct alignas(64) Slot {
    Routine::Handle coroutine;
    Behaviour* owner = nullptr;
    std::uint64_t startOrder = 0;
    std::int64_t waitFrame = 0;
    std::uint32_t generation = 1;
    std::uint32_t prevOfOwner = NoSlot;
    std::uint32_t nextOfOwner = NoSlot;
    std::uint32_t pos = NoSlot;  // in the frame list, when it waits there
    Place place = Place::None;
    bool inUse = false;
  };
  // A routine waiting for frames, with what a pass needs of it: the pass over hundreds of them each frame reads the
  // list and their frames, not their slots.
  struct FrameWaiter {
    Routine::Handle coroutine;
    std::uint64_t startOrder = 0;
    std::uint32_t index = NoSlot;  // NoSlot: it left the list
    // The frame it last waited in, its low 32 bits: one that waited in this frame is due in the next at the earliest.
    std::uint32_t waitFrame = 0;
  };
  // A routine waiting for seconds, with what orders the heap: a push or a pop reads the heap alone, not the slots of
  // the routines it passes. One stopped while it waits stays in the heap until its time comes and is dropped then,
  // its slot's generation having moved on.
  struct Timer {
    double wakeTime;
    std::uint64_t startOrder;
    std::uint32_t index;
    std::uint32_t generation;
  };
  // A routine taken out of the heap for this pass, named so that a stop (and a new routine in its slot) shows.
  struct Due {
    std::uint64_t startOrder;
    std::uint32_t index;
    std::uint32_t generation;
  };

  // Resumes the coroutine of `index`; returns false when it ended (and its slot was freed). `listedAt` is its place in
  // the frame list when it comes from there.
  bool Step(std::uint32_t index, Routine::Handle coroutine, From from, std::size_t listedAt = 0);
  // Files a suspended routine under what it now waits for.
  void Park(std::uint32_t index, bool starting);
  std::uint32_t FrameStamp() const;
  void Free(std::uint32_t index);
  void Unlink(std::uint32_t index);
  void Unpark(std::uint32_t index);
  bool Waited(const Slot& slot) const;

  void FrameListAdd(std::uint32_t index);
  void MergeLateJoins();
  void CompactFrameList();

  // The heap's order, reversed for the standard heap functions: the earliest wake time on top, and of those the one
  // started first.
  static bool Later(const Timer& a, const Timer& b);
  void HeapPush(const Timer& timer);
  void DropStaleTimers();

  const Clock& _clock;
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::uint64_t _nextStartOrder = 0;
  std::size_t _running = 0;

  // Frame waiters in start order; NoSlot marks one that left, until enough have left to close the gaps.
  std::vector<FrameWaiter> _frameList;
  std::size_t _frameHoles = 0;
  // Timer waiters, a binary min-heap by wake time (then start order), and how many of its entries were stopped.
  std::vector<Timer> _heap;
  std::size_t _staleTimers = 0;

  // Scratch of a pass, kept for its capacity: the timers due, those due but set this frame (back to the heap after
  // the pass), timers that go on to wait for frames (merged into the frame list after the pass) and the merge.
  bool _inPass = false;
  std::vector<Due> _due;
  std::vector<Timer> _notYet;
  std::vector<Due> _lateJoins;
  std::vector<FrameWaiter> _mergeScratch;
};

}  // namespace Engine
