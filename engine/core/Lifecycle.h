#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {

class RoutineScheduler;
class Runtime;
class SceneObject;

// The lifecycle of one runtime's behaviours. Every change of a behaviour's state is made here, each with its phase
// call, and so are the queue of pending starts and the lists of the behaviours each per-frame phase calls:
//   New -> Created        OnCreate (Wake)
//   Created -> Enabled    OnEnable; OnStart is queued
//   Enabled -> Running    OnStart (RunPendingStarts); it joins the phase lists it uses
//   Stopped -> Running    OnEnable; it joins them again
//   Enabled -> Created, Running -> Stopped   OnDisable; it leaves them
//   any -> Destroyed      OnDisable when enabled, its routines stopped, OnDestroy when created (Retire)
// A behaviour that changes its own state from inside one of these calls (disables or destroys itself in OnEnable)
// is seen in its new state when the call returns.
class Lifecycle {
 public:
  enum class Phase : std::uint8_t { FixedStep, Frame, AfterFrame };

  Lifecycle(Runtime& runtime, RoutineScheduler& routines, std::uint64_t& errors)
      : _runtime(runtime), _routines(routines), _errors(errors) {}
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // OnCreate once, then OnEnable when the behaviour is enabled and its object active in the hierarchy.
  void Wake(Behaviour& b);
  // Wakes the behaviours of one object; those that an OnCreate adds are woken by their own AddComponent, not here.
  void WakeObject(SceneObject& object);
  // After `root` became active (or inactive) in the hierarchy: wakes (or disables, stopping its routines) the
  // behaviours of its subtree.
  void Activated(SceneObject& root);
  void Deactivated(SceneObject& root);
  void Disable(Behaviour& b);
  void Retire(Behaviour& b);
  // A running behaviour joins the phase lists it uses and is not in (after it took back a phase it had given up).
  void Relist(Behaviour& b);

  void RunPendingStarts();
  void RunPhase(Phase phase);
  // Closes the holes that behaviours leaving the phase lists left, once they make up a good part of a list: a pooled
  // cube that leaves each frame costs one pass over the list every few frames, not every frame.
  void Compact();

 private:
  struct PhaseList {
    std::vector<Behaviour*> items;
    std::size_t holes = 0;
  };

  // The same transitions and walks, for a caller that entered the runtime already.
  void WakeEntered(Behaviour& b, const SceneObject& object);
  void WakeObjectEntered(SceneObject& object);
  void ActivatedEntered(SceneObject& root);
  void DeactivatedEntered(SceneObject& root);
  void DisableEntered(Behaviour& b);
  void Enable(Behaviour& b);
  void List(Behaviour& b);
  void Unlist(Behaviour& b);
  // A phase call inside a transition, walk or pass that entered the runtime.
  template <class F>
  void Caught(Behaviour& b, const char* phase, F&& call);
  template <int P>
  void RunList();

  Runtime& _runtime;
  RoutineScheduler& _routines;
  std::uint64_t& _errors;
  PhaseList _phases[3];
  std::vector<Behaviour*> _pendingStarts;
  std::vector<Behaviour*> _startsRunning;
};

}  // namespace Engine
