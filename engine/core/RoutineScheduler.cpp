#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace Engine {

RoutineScheduler::RoutineScheduler(const Clock& clock) : _clock(clock) {}

RoutineScheduler::~RoutineScheduler() {
  for (Slot& slot : _slots) {
    if (slot.inUse && slot.coroutine) {
      slot.coroutine.destroy();
    }
  }
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  Routine::Handle coroutine = routine.Release();
  if (!coroutine) {
    return {};
  }
  std::uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  Slot& slot = _slots[index];
  slot.coroutine = coroutine;
  slot.owner = &owner;
  slot.startOrder = _nextStartOrder++;
  slot.inUse = true;
  slot.place = Place::None;
  slot.pos = NoSlot;
  slot.prevOfOwner = NoSlot;
  slot.nextOfOwner = owner._firstRoutine;
  if (owner._firstRoutine != NoSlot) {
    _slots[owner._firstRoutine].prevOfOwner = index;
  }
  owner._firstRoutine = index;
  ++_running;

  const RoutineHandle handle{index, _slots[index].generation};
  Step(index, coroutine, From::Start);
  return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return !handle.IsNone() && handle.index < _slots.size() && _slots[handle.index].inUse &&
         _slots[handle.index].generation == handle.generation &&
         !_slots[handle.index].coroutine.promise().stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) {
    return;
  }
  Routine::promise_type& promise = _slots[handle.index].coroutine.promise();
  if (promise.resuming) {
    promise.stopRequested = true;  // it is on the stack right now: end it once it suspends
    return;
  }
  Free(handle.index);
}

void RoutineScheduler::StopAllOf(Behaviour& owner) {
  std::uint32_t index = owner._firstRoutine;
  while (index != NoSlot) {
    const std::uint32_t next = _slots[index].nextOfOwner;
    Routine::promise_type& promise = _slots[index].coroutine.promise();
    if (promise.resuming) {
      promise.stopRequested = true;
    } else {
      Free(index);
    }
    index = next;
  }
}

bool RoutineScheduler::Step(std::uint32_t index, Routine::Handle coroutine, From from, std::size_t listedAt) {
  Routine::promise_type& promise = coroutine.promise();
  promise.resuming = true;
  coroutine.resume();
  promise.resuming = false;
  if (coroutine.done() || promise.stopRequested) {
    if (coroutine.done() && promise.error) {
      // The slot vector may have grown while the routine ran.
      const Behaviour& owner = *_slots[index].owner;
      try {
        std::rethrow_exception(promise.error);
      } catch (const std::exception& e) {
        Log::Error("Error in a routine of '{}': {}", owner.name(), e.what());
      } catch (...) {
        Log::Error("Unknown error in a routine of '{}'", owner.name());
      }
    }
    Free(index);
    return false;
  }
  if (from == From::FrameList && promise.wait == RoutineWait::Frame) {
    // It keeps its place in start order; the list may have grown while it ran, its place in it has not moved.
    _frameList[listedAt].waitFrame = FrameStamp();
    return true;
  }
  Park(index, from == From::Start);
  return true;
}

std::uint32_t RoutineScheduler::FrameStamp() const {
  // Compared for equality only, with the frame a waiter parked in, which is at most the current one.
  return static_cast<std::uint32_t>(_clock.frameCount());
}

void RoutineScheduler::Park(std::uint32_t index, bool starting) {
  Slot& slot = _slots[index];
  const Routine::promise_type& promise = slot.coroutine.promise();
  slot.waitFrame = _clock.frameCount();
  if (promise.wait == RoutineWait::Seconds) {
    Unpark(index);
    slot.place = Place::Timers;
    HeapPush({_clock.time() + static_cast<double>(promise.seconds), slot.startOrder, index, slot.generation});
    return;
  }
  if (slot.place == Place::Frames) {
    return;  // it keeps its place in start order
  }
  if (_inPass && !starting) {
    // A timer that goes on waiting for frames: older than the routines after it in the list, so it is merged in
    // after the pass.
    _lateJoins.push_back({slot.startOrder, index, slot.generation});
  } else {
    FrameListAdd(index);  // the newest routine of all: its place is at the end
  }
}

bool RoutineScheduler::Waited(const Slot& slot) const {
  // One that waited in this frame (started in it, or parked by a phase) is due in the next one at the earliest.
  return slot.waitFrame < _clock.frameCount();
}

int RoutineScheduler::ResumeDue() {
  // A small tolerance so that a wait of exactly n frames' worth of time is not pushed to frame n+1 by rounding.
  const double now = _clock.time() + 1e-6;
  _due.clear();
  _notYet.clear();
  while (!_heap.empty() && _heap.front().wakeTime <= now) {
    std::pop_heap(_heap.begin(), _heap.end(), Later);
    const Timer timer = _heap.back();
    _heap.pop_back();
    Slot& slot = _slots[timer.index];
    if (slot.generation != timer.generation) {
      --_staleTimers;  // stopped while it waited
      continue;
    }
    slot.place = Place::None;
    if (Waited(slot)) {
      _due.push_back({timer.startOrder, timer.index, timer.generation});
    } else {
      _notYet.push_back(timer);
    }
  }
  std::sort(_due.begin(), _due.end(), [](const Due& a, const Due& b) { return a.startOrder < b.startOrder; });

  // The frame waiters and the due timers, merged by start order. Only the frame waiters listed before the pass are
  // looked at: the routines started during it join the end of the list and wait for the next frame.
  _inPass = true;
  int resumed = 0;
  const std::uint32_t stamp = FrameStamp();
  const std::size_t count = _frameList.size();
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    while (i < count && _frameList[i].index == NoSlot) {
      ++i;
    }
    const bool frameLeft = i < count;
    const bool timerLeft = j < _due.size();
    if (!frameLeft && !timerLeft) {
      break;
    }
    if (frameLeft && (!timerLeft || _frameList[i].startOrder < _due[j].startOrder)) {
      const std::size_t at = i++;
      const FrameWaiter waiter = _frameList[at];
      if (waiter.waitFrame != stamp) {
        ++resumed;
        Step(waiter.index, waiter.coroutine, From::FrameList, at);
      }
    } else {
      const Due due = _due[j++];
      // Stopped since it was taken out (its slot maybe reused by then): it no longer runs.
      if (_slots[due.index].generation == due.generation) {
        ++resumed;
        Step(due.index, _slots[due.index].coroutine, From::Timer);
      }
    }
  }
  _inPass = false;

  MergeLateJoins();
  for (const Timer& timer : _notYet) {
    Slot& slot = _slots[timer.index];
    if (slot.generation == timer.generation) {
      slot.place = Place::Timers;
      HeapPush(timer);
    }
  }
  if (_frameHoles > 0 && _frameHoles * 4 >= _frameList.size()) {
    CompactFrameList();
  }
  if (_staleTimers > 64 && _staleTimers * 2 >= _heap.size()) {
    DropStaleTimers();
  }
  return resumed;
}

// ---- Where routines wait ----------------------------------------------------------------------------------------

void RoutineScheduler::FrameListAdd(std::uint32_t index) {
  Slot& slot = _slots[index];
  slot.place = Place::Frames;
  slot.pos = static_cast<std::uint32_t>(_frameList.size());
  _frameList.push_back({slot.coroutine, slot.startOrder, index, static_cast<std::uint32_t>(slot.waitFrame)});
}

void RoutineScheduler::Unpark(std::uint32_t index) {
  Slot& slot = _slots[index];
  if (slot.place == Place::Frames) {
    _frameList[slot.pos].index = NoSlot;
    ++_frameHoles;
  } else if (slot.place == Place::Timers) {
    ++_staleTimers;  // its entry stays until its time comes: it is freed, so its generation moves on
  }
  slot.place = Place::None;
  slot.pos = NoSlot;
}

void RoutineScheduler::MergeLateJoins() {
  if (_lateJoins.empty()) {
    return;
  }
  _mergeScratch.clear();
  std::size_t j = 0;
  auto take = [&](const FrameWaiter& waiter) {
    _slots[waiter.index].place = Place::Frames;
    _slots[waiter.index].pos = static_cast<std::uint32_t>(_mergeScratch.size());
    _mergeScratch.push_back(waiter);
  };
  auto takeJoinsBefore = [&](std::uint64_t order) {
    for (; j < _lateJoins.size() && _lateJoins[j].startOrder < order; ++j) {
      const Due& join = _lateJoins[j];
      const Slot& slot = _slots[join.index];
      if (slot.generation == join.generation && slot.place == Place::None) {
        take({slot.coroutine, slot.startOrder, join.index, static_cast<std::uint32_t>(slot.waitFrame)});
      }
    }
  };
  for (const FrameWaiter& waiter : _frameList) {
    if (waiter.index != NoSlot) {
      takeJoinsBefore(waiter.startOrder);
      take(waiter);
    }
  }
  takeJoinsBefore(UINT64_MAX);
  _frameList.swap(_mergeScratch);
  _frameHoles = 0;
  _lateJoins.clear();
}

void RoutineScheduler::CompactFrameList() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < _frameList.size(); ++i) {
    const FrameWaiter waiter = _frameList[i];
    if (waiter.index != NoSlot) {
      _slots[waiter.index].pos = static_cast<std::uint32_t>(out);
      _frameList[out++] = waiter;
    }
  }
  _frameList.resize(out);
  _frameHoles = 0;
}

bool RoutineScheduler::Later(const Timer& a, const Timer& b) {
  return a.wakeTime > b.wakeTime || (a.wakeTime == b.wakeTime && a.startOrder > b.startOrder);
}

void RoutineScheduler::HeapPush(const Timer& timer) {
  _heap.push_back(timer);
  std::push_heap(_heap.begin(), _heap.end(), Later);
}

void RoutineScheduler::DropStaleTimers() {
  std::erase_if(_heap, [this](const Timer& t) { return _slots[t.index].generation != t.generation; });
  std::make_heap(_heap.begin(), _heap.end(), Later);
  _staleTimers = 0;
}

// ---- Ending -----------------------------------------------------------------------------------------------------

void RoutineScheduler::Unlink(std::uint32_t index) {
  Slot& slot = _slots[index];
  if (slot.prevOfOwner != NoSlot) {
    _slots[slot.prevOfOwner].nextOfOwner = slot.nextOfOwner;
  } else {
    slot.owner->_firstRoutine = slot.nextOfOwner;
  }
  if (slot.nextOfOwner != NoSlot) {
    _slots[slot.nextOfOwner].prevOfOwner = slot.prevOfOwner;
  }
  slot.prevOfOwner = slot.nextOfOwner = NoSlot;
}

void RoutineScheduler::Free(std::uint32_t index) {
  Unlink(index);
  Unpark(index);
  Slot& slot = _slots[index];
  Routine::Handle coroutine = slot.coroutine;
  slot.coroutine = {};
  slot.owner = nullptr;
  slot.inUse = false;
  if (++slot.generation == 0) {
    slot.generation = 1;
  }
  _freeSlots.push_back(index);
  --_running;
  coroutine.destroy();
}

}  // namespace Engine
