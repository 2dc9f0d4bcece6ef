#include "engine/core/RoutineScheduler.h"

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
  slot.inUse = true;
  slot.stopRequested = false;
  slot.prevOfOwner = NoSlot;
  slot.nextOfOwner = owner._firstRoutine;
  if (owner._firstRoutine != NoSlot) {
    _slots[owner._firstRoutine].prevOfOwner = index;
  }
  owner._firstRoutine = index;
  slot.orderPos = static_cast<std::uint32_t>(_order.size());
  _order.push_back(index);
  ++_running;

  const RoutineHandle handle{index, _slots[index].generation};
  Step(index);
  return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return !handle.IsNone() && handle.index < _slots.size() && _slots[handle.index].inUse &&
         _slots[handle.index].generation == handle.generation && !_slots[handle.index].stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) {
    return;
  }
  Slot& slot = _slots[handle.index];
  if (slot.resuming) {
    slot.stopRequested = true;  // it is on the stack right now: end it once it suspends
    return;
  }
  Free(handle.index);
}

void RoutineScheduler::StopAllOf(Behaviour& owner) {
  std::uint32_t index = owner._firstRoutine;
  while (index != NoSlot) {
    const std::uint32_t next = _slots[index].nextOfOwner;
    if (_slots[index].resuming) {
      _slots[index].stopRequested = true;
    } else {
      Free(index);
    }
    index = next;
  }
}

bool RoutineScheduler::Step(std::uint32_t index) {
  Routine::Handle coroutine = _slots[index].coroutine;
  _slots[index].resuming = true;
  coroutine.resume();
  // The slot vector may have grown while the routine ran.
  Slot& slot = _slots[index];
  slot.resuming = false;
  if (coroutine.done() || slot.stopRequested) {
    if (coroutine.done() && coroutine.promise().error) {
      try {
        std::rethrow_exception(coroutine.promise().error);
      } catch (const std::exception& e) {
        Log::Error("Error in a routine of '{}': {}", slot.owner->name(), e.what());
      } catch (...) {
        Log::Error("Unknown error in a routine of '{}'", slot.owner->name());
      }
    }
    Free(index);
    return false;
  }
  RecordWait(slot);
  return true;
}

void RoutineScheduler::RecordWait(Slot& slot) {
  const Routine::promise_type& promise = slot.coroutine.promise();
  slot.waitFrame = _clock.frameCount();
  slot.waitsSeconds = promise.wait == RoutineWait::Seconds;
  slot.wakeTime = slot.waitsSeconds ? _clock.time() + static_cast<double>(promise.seconds) : 0.0;
}

bool RoutineScheduler::IsDue(const Slot& slot) const {
  if (_clock.frameCount() <= slot.waitFrame) {
    return false;
  }
  if (slot.waitsSeconds) {
    // A small tolerance so that a wait of exactly n frames' worth of time is not pushed to frame n+1 by rounding.
    return _clock.time() + 1e-6 >= slot.wakeTime;
  }
  return true;
}

int RoutineScheduler::ResumeDue() {
  int resumed = 0;
  const std::size_t count = _order.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = _order[i];
    if (index == NoSlot || !IsDue(_slots[index])) {
      continue;
    }
    ++resumed;
    Step(index);
  }
  if (_orderHasHoles) {
    CompactOrder();
  }
  return resumed;
}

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
  Slot& slot = _slots[index];
  Unlink(index);
  Routine::Handle coroutine = slot.coroutine;
  slot.coroutine = {};
  slot.owner = nullptr;
  slot.inUse = false;
  slot.stopRequested = false;
  if (++slot.generation == 0) {
    slot.generation = 1;
  }
  _order[slot.orderPos] = NoSlot;
  slot.orderPos = NoSlot;
  _orderHasHoles = true;
  _freeSlots.push_back(index);
  --_running;
  coroutine.destroy();
}

void RoutineScheduler::CompactOrder() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < _order.size(); ++i) {
    const std::uint32_t index = _order[i];
    if (index != NoSlot) {
      _slots[index].orderPos = static_cast<std::uint32_t>(out);
      _order[out++] = index;
    }
  }
  _order.resize(out);
  _orderHasHoles = false;
}

}  // namespace Engine
