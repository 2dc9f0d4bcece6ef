/*
 * Names the authored fields of a controller and its nested types for the field system, and offers
 * helpers for building a controller in code. The controller only holds data; Animator resolves the
 * names between its parts when it binds.
 */
#include "engine/render/AnimatorController.h"

#include "engine/assets/Fields.h"
#include "engine/render/RenderFieldCodecs.h"

namespace Engine {

void AnimatorController::Parameter::Describe(Fields<Parameter>& f) {
  f.Add("name", &Parameter::name)
      .Add("type", &Parameter::type)
      .Add("defaultFloat", &Parameter::defaultFloat)
      .Add("defaultBool", &Parameter::defaultBool);
}

void AnimatorController::State::Describe(Fields<State>& f) {
  f.Add("name", &State::name)
      .Add("clip", &State::clip)
      .Add("speed", &State::speed)
      .Add("speedParameter", &State::speedParameter);
}

void AnimatorController::Condition::Describe(Fields<Condition>& f) {
  f.Add("parameter", &Condition::parameter).Add("mode", &Condition::mode).Add("threshold", &Condition::threshold);
}

void AnimatorController::Transition::Describe(Fields<Transition>& f) {
  f.Add("from", &Transition::from)
      .Add("to", &Transition::to)
      .Add("conditions", &Transition::conditions)
      .Add("duration", &Transition::duration);
}

void AnimatorController::Describe(Fields<AnimatorController>& f) {
  f.Add("parameters", &AnimatorController::parameters)
      .Add("states", &AnimatorController::states)
      .Add("transitions", &AnimatorController::transitions)
      .Add("defaultState", &AnimatorController::defaultState);
}

// The returned reference lets the caller set what the arguments leave out, such as speedParameter.
// It points into states, so another AddState may reallocate and invalidate it. Duplicate names are
// accepted, and Animator finds the first.
AnimatorController::State& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip,
                                                        float speed) {
  State s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.speed = speed;
  states.push_back(std::move(s));
  return states.back();
}

// The defaults stay 0 and false; another starting value has to be set on the entry in parameters.
void AnimatorController::AddParameter(std::string name, ParameterType type) {
  Parameter p;
  p.name = std::move(name);
  p.type = type;
  parameters.push_back(std::move(p));
}

}  // namespace Engine
