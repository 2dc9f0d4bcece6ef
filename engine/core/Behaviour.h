#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {

class Clock;

// A component with lifecycle phases. The runtime calls, per component:
//   OnCreate once (when its object is created active, its scene is loaded, or its object first becomes active),
//   OnEnable each time it becomes active and enabled (the first time right after OnCreate),
//   OnStart once, before its first per-frame call and after every OnCreate of its scene,
//   per frame: OnFixedStep for each fixed step (each followed by the physics step and its callbacks), OnFrame, then
//   the resumption of timed routines, then OnAfterFrame,
//   OnDisable when it stops being active and enabled, OnDestroy when it or its object is destroyed or unloaded.
// An error thrown from a phase ends that call; the runtime logs it and goes on.
class Behaviour : public Component {
 public:
  // Where a behaviour is in its life; Lifecycle.h lists the transitions, which only the runtime's Lifecycle makes.
  enum class State : std::uint8_t {
    New,        // nothing ran yet
    Created,    // OnCreate ran; not enabled (or no longer), never started
    Enabled,    // OnEnable ran; its OnStart is due
    Running,    // started and enabled: the per-frame phases call it
    Stopped,    // started, then OnDisable ran
    Destroyed,  // OnDestroy ran (or it went before its OnCreate); final
  };

  Behaviour() { _isBehaviour = true; }

  // The behaviour behind a component, or none: the cast of the lifecycle's walks, without a dynamic_cast.
  static Behaviour* Cast(Component* c) {
    return c != nullptr && c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
  }
  static const Behaviour* Cast(const Component* c) {
    return c != nullptr && c->isBehaviour() ? static_cast<const Behaviour*>(c) : nullptr;
  }

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  State state() const { return _state; }
  bool isStarted() const { return _state == State::Running || _state == State::Stopped; }

  // Runs the routine to its first wait. On an inactive object the routine is not started: that is logged as an
  // error and none is returned.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // The frame clock of the runtime this behaviour lives in.
  Clock& clock() const;

  void CopyFieldsFrom(const Component& original) override;

 protected:
  virtual void OnCreate() {}
  // Thousands of pooled objects are enabled and disabled again and again, most of their behaviours with nothing to do
  // there: the base versions mark themselves, and the runtime calls them no more (an override that calls the base
  // version is not called again either).
  virtual void OnEnable() { _emptyCalls |= EnableBit; }
  virtual void OnDisable() { _emptyCalls |= DisableBit; }
  virtual void OnStart() {}
  // The per-frame phases are skipped for behaviours that do not override them: the base version marks itself unused
  // the first time it runs and the runtime drops the behaviour from that phase's list.
  virtual void OnFixedStep() { _unusedPhases |= FixedStepBit; }
  virtual void OnFrame() { _unusedPhases |= FrameBit; }
  virtual void OnAfterFrame() { _unusedPhases |= AfterFrameBit; }
  virtual void OnDestroy() {}

  // For a behaviour whose per-frame work comes and goes (thousands of spent effects waiting to be reused): called
  // from its OnFrame, its OnFrame is not called any more, also after it is disabled and enabled again, until it
  // calls ResumeFrameCalls (from OnEnable, say).
  void PauseFrameCalls() { _unusedPhases |= FrameBit; }
  // Its OnFrame is called again from the next frame on (from this one, while the fixed steps run).
  void ResumeFrameCalls();
  // The same for OnFixedStep (thousands of bodies whose own gravity is off most of their life): called from its
  // OnFixedStep, it is not called there any more until ResumeFixedStepCalls, which takes effect from the next step.
  void PauseFixedStepCalls() { _unusedPhases |= FixedStepBit; }
  void ResumeFixedStepCalls();

 private:
  friend class Lifecycle;
  friend class RoutineScheduler;

  static constexpr std::uint8_t FixedStepBit = 1;
  static constexpr std::uint8_t FrameBit = 2;
  static constexpr std::uint8_t AfterFrameBit = 4;
  static constexpr std::uint8_t EnableBit = 1;
  static constexpr std::uint8_t DisableBit = 2;

  void ResumePhase(std::uint8_t bit);

  bool _enabled = true;
  State _state = State::New;
  bool _startQueued = false;  // in the lifecycle's queue of pending starts
  std::uint8_t _unusedPhases = 0;
  std::uint8_t _listedPhases = 0;  // which phase lists currently hold it
  std::uint8_t _emptyCalls = 0;    // which of OnEnable and OnDisable are the base's, which do nothing
  // What an activation or a deactivation reads of a behaviour that has nothing to do there, the state and flags above
  // with the routines, on one line; the places in the phase lists only when it is listed.
  std::uint32_t _firstRoutine = UINT32_MAX;
  std::uint32_t _phasePos[3] = {0, 0, 0};
};

}  // namespace Engine
