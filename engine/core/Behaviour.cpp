/*
 * Passes a behaviour's requests on to the runtime it lives in, whose lifecycle and routine
 * scheduler do the work. Without a runtime the flags still change but no phase is called,
 * StartRoutine logs an error and returns an empty handle, and clock() raises an Error.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) {
    return;
  }
  // The lifecycle reads this flag when it wakes a behaviour, so it is stored before the runtime
  // hears of the change.
  _enabled = enabled;
  if (Runtime* r = runtime()) {
    r->BehaviourEnabledChanged(*this);
  }
}

void Behaviour::ResumeFrameCalls() {
  ResumePhase(FrameBit);
}

void Behaviour::ResumeFixedStepCalls() {
  ResumePhase(FixedStepBit);
}

void Behaviour::ResumePhase(std::uint8_t bit) {
  // Unused phases 0b110 with FrameBit (2) become 0b100. Relist acts only on a running behaviour;
  // another is listed with the cleared bit once it runs.
  _unusedPhases &= static_cast<std::uint8_t>(~bit);
  if (Runtime* r = runtime()) {
    r->_lifecycle.Relist(*this);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return _enabled && sceneObject().activeInHierarchy() && _state != State::Destroyed;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  Runtime* r = runtime();
  if (r == nullptr || !sceneObject().activeInHierarchy() || _state == State::Destroyed) {
    Log::Error("Routine couldn't be started because the object '{}' is inactive", name());
    return {};
  }
  return r->routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (Runtime* r = runtime()) {
    r->routines().Stop(handle);
  }
}

void Behaviour::StopAllRoutines() {
  if (Runtime* r = runtime()) {
    r->routines().StopAllOf(*this);
  }
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
  Runtime* r = runtime();
  return r != nullptr && r->routines().IsRunning(handle);
}

Clock& Behaviour::clock() const {
  return RequireRuntime().clock();
}

void Behaviour::CopyFieldsFrom(const Component& original) {
  Component::CopyFieldsFrom(original);
  if (const auto* b = Cast(&original)) {
    // Written directly rather than through SetEnabled, so copying notifies no runtime.
    _enabled = b->_enabled;
  }
}

}  // namespace Engine
