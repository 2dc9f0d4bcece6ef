#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Engine {
namespace {

using State = Behaviour::State;

bool IsEnabled(State s) {
  return s == State::Enabled || s == State::Running;
}

}  // namespace

template <class F>
void Lifecycle::Caught(Behaviour& b, const char* phase, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    ++_errors;
    Log::Error("{} in {}.{}: {}", b.name(), b.typeName(), phase, e.what());
  } catch (...) {
    ++_errors;
    Log::Error("{} in {}.{}: unknown error", b.name(), b.typeName(), phase);
  }
}

// ---- Transitions ------------------------------------------------------------------------------------------------
// The public transitions enter the runtime; the walks over a hierarchy enter it once for all of its behaviours and
// call the Entered forms.

void Lifecycle::Wake(Behaviour& b) {
  const Runtime::Entered entered(_runtime);
  WakeEntered(b, b.sceneObject());
}

void Lifecycle::WakeEntered(Behaviour& b, const SceneObject& object) {
  if (b._state == State::New) {
    b._state = State::Created;
    Caught(b, "OnCreate", [&] { b.OnCreate(); });
  }
  // The object the walk holds, not the one the behaviour names: the same, read from a line the walk reads anyway.
  if ((b._state == State::Created || b._state == State::Stopped) && b._enabled && object.activeInHierarchy()) {
    Enable(b);
  }
}

void Lifecycle::Enable(Behaviour& b) {
  b._state = b._state == State::Stopped ? State::Running : State::Enabled;
  if ((b._emptyCalls & Behaviour::EnableBit) == 0) {
    Caught(b, "OnEnable", [&] { b.OnEnable(); });
  }
  if (b._state == State::Enabled && !b._startQueued) {
    b._startQueued = true;
    _pendingStarts.push_back(&b);
  } else if (b._state == State::Running) {
    List(b);
  }
}

void Lifecycle::Disable(Behaviour& b) {
  const Runtime::Entered entered(_runtime);
  DisableEntered(b);
}

void Lifecycle::DisableEntered(Behaviour& b) {
  if (!IsEnabled(b._state)) {
    return;
  }
  b._state = b._state == State::Running ? State::Stopped : State::Created;
  Unlist(b);
  if ((b._emptyCalls & Behaviour::DisableBit) == 0) {
    Caught(b, "OnDisable", [&] { b.OnDisable(); });
  }
}

void Lifecycle::Retire(Behaviour& b) {
  if (b._state == State::Destroyed) {
    return;
  }
  const Runtime::Entered entered(_runtime);
  DisableEntered(b);
  _routines.StopAllOf(b);
  if (b._state != State::New) {
    Caught(b, "OnDestroy", [&] { b.OnDestroy(); });
  }
  b._state = State::Destroyed;
  Unlist(b);
  if (b._startQueued) {
    // It may wait in the queue or in the batch being started (destroyed at once by a neighbour's OnStart).
    std::erase(_pendingStarts, &b);
    std::replace(_startsRunning.begin(), _startsRunning.end(), &b, static_cast<Behaviour*>(nullptr));
    b._startQueued = false;
  }
}

void Lifecycle::RunPendingStarts() {
  if (_pendingStarts.empty()) {
    return;
  }
  const Runtime::Entered entered(_runtime);
  while (!_pendingStarts.empty()) {
    _startsRunning.swap(_pendingStarts);
    for (std::size_t i = 0; i < _startsRunning.size(); ++i) {
      Behaviour* b = _startsRunning[i];
      if (b == nullptr) {
        continue;
      }
      b->_startQueued = false;
      if (b->_state != State::Enabled) {
        continue;  // disabled before its start: it is queued again when enabled
      }
      b->_state = State::Running;
      Caught(*b, "OnStart", [b] { b->OnStart(); });
      if (b->_state == State::Running) {
        List(*b);
      }
    }
    _startsRunning.clear();
  }
}

// ---- Walks over a hierarchy -------------------------------------------------------------------------------------

void Lifecycle::WakeObject(SceneObject& object) {
  const Runtime::Entered entered(_runtime);
  WakeObjectEntered(object);
}

void Lifecycle::WakeObjectEntered(SceneObject& object) {
  object.PrefetchComponents();
  const std::size_t count = object.components().size();
  for (std::size_t i = 1; i < count && i < object.components().size(); ++i) {
    if (auto* b = Behaviour::Cast(object.components()[i].get())) {
      WakeEntered(*b, object);
    }
  }
}

void Lifecycle::Activated(SceneObject& root) {
  const Runtime::Entered entered(_runtime);
  ActivatedEntered(root);
}

void Lifecycle::ActivatedEntered(SceneObject& root) {
  if (!root.activeInHierarchy()) {
    return;
  }
  WakeObjectEntered(root);
  if (!root.node().hasChildren()) {
    return;
  }
  const auto& children = root.node().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    ActivatedEntered(children[i]->sceneObject());
  }
}

void Lifecycle::Deactivated(SceneObject& root) {
  const Runtime::Entered entered(_runtime);
  DeactivatedEntered(root);
}

void Lifecycle::DeactivatedEntered(SceneObject& root) {
  if (root.activeInHierarchy()) {
    return;
  }
  root.PrefetchComponents();
  const auto& components = root.components();
  for (std::size_t i = 1; i < components.size(); ++i) {
    if (auto* b = Behaviour::Cast(components[i].get())) {
      DisableEntered(*b);
      // Read on the line of the state: most behaviours keep no routines.
      if (b->_firstRoutine != UINT32_MAX) {
        _routines.StopAllOf(*b);
      }
    }
  }
  if (!root.node().hasChildren()) {
    return;
  }
  const auto& children = root.node().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    SceneObject& child = children[i]->sceneObject();
    if (child.activeSelf()) {
      DeactivatedEntered(child);
    }
  }
}

// ---- Phase lists ------------------------------------------------------------------------------------------------

void Lifecycle::List(Behaviour& b) {
  for (int p = 0; p < 3; ++p) {
    const auto bit = static_cast<std::uint8_t>(1u << p);
    if ((b._unusedPhases & bit) != 0 || (b._listedPhases & bit) != 0) {
      continue;
    }
    b._phasePos[p] = static_cast<std::uint32_t>(_phases[p].items.size());
    _phases[p].items.push_back(&b);
    b._listedPhases |= bit;
  }
}

void Lifecycle::Relist(Behaviour& b) {
  if (b._state == State::Running) {
    List(b);
  }
}

void Lifecycle::Unlist(Behaviour& b) {
  for (int p = 0; p < 3; ++p) {
    const auto bit = static_cast<std::uint8_t>(1u << p);
    if ((b._listedPhases & bit) == 0) {
      continue;
    }
    _phases[p].items[b._phasePos[p]] = nullptr;
    ++_phases[p].holes;
    b._listedPhases &= static_cast<std::uint8_t>(~bit);
  }
}

void Lifecycle::Compact() {
  for (int p = 0; p < 3; ++p) {
    PhaseList& list = _phases[p];
    if (list.holes == 0 || list.holes * 4 < list.items.size()) {
      continue;  // the passes step over a few holes for less than a compaction costs
    }
    std::size_t out = 0;
    for (Behaviour* b : list.items) {
      if (b != nullptr) {
        b->_phasePos[p] = static_cast<std::uint32_t>(out);
        list.items[out++] = b;
      }
    }
    list.items.resize(out);
    list.holes = 0;
  }
}

void Lifecycle::RunPhase(Phase phase) {
  // One entry for the whole pass: every call of it runs in this runtime, and a call that enters another one leaves
  // it again before it returns.
  const Runtime::Entered entered(_runtime);
  switch (phase) {
    case Phase::FixedStep:
      RunList<0>();
      break;
    case Phase::Frame:
      RunList<1>();
      break;
    case Phase::AfterFrame:
      RunList<2>();
      break;
  }
}

template <int P>
void Lifecycle::RunList() {
  constexpr auto bit = static_cast<std::uint8_t>(1u << P);
  PhaseList& list = _phases[P];
  // Only those listed when the pass began: one that joins during it (enabled again by a neighbour) waits for the
  // next pass. The list may grow meanwhile, so it is read by index.
  const std::size_t count = list.items.size();
  // Behaviours are objects of their own all over the heap, thousands of them with the debris: ask for the ones a few
  // places ahead while this one runs.
  constexpr std::size_t Ahead = 6;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + Ahead < count) {
      if (Behaviour* next = list.items[i + Ahead]) {
        __builtin_prefetch(next);
      }
    }
    Behaviour* b = list.items[i];
    if (b == nullptr) {
      continue;
    }
    if constexpr (P == 0) {
      Caught(*b, "OnFixedStep", [b] { b->OnFixedStep(); });
    } else if constexpr (P == 1) {
      Caught(*b, "OnFrame", [b] { b->OnFrame(); });
    } else {
      Caught(*b, "OnAfterFrame", [b] { b->OnAfterFrame(); });
    }
    // The base implementation marked itself: this behaviour has nothing to do in this phase, ever.
    if ((b->_unusedPhases & bit) != 0 && (b->_listedPhases & bit) != 0 && list.items[i] == b) {
      list.items[i] = nullptr;
      ++list.holes;
      b->_listedPhases &= static_cast<std::uint8_t>(~bit);
    }
  }
}

}  // namespace Engine
