#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/core/DataAsset.h"
#include "engine/render/AnimationClip.h"

namespace Engine {

template <class T>
class Fields;

// The authored part of an animator: its parameters, its states (each playing a clip) and the transitions between
// them. Names are matched through Animator::StringToHash.
class AnimatorController : public DataAsset {
 public:
  enum class ParameterType { Float, Bool, Int };

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;

    static void Describe(Fields<Parameter>& f);
  };

  struct State {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    // A float parameter that multiplies the speed; empty for none.
    std::string speedParameter;

    static void Describe(Fields<State>& f);
  };

  struct Condition {
    enum class Mode { If, IfNot, Greater, Less };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.0f;

    static void Describe(Fields<Condition>& f);
  };

  struct Transition {
    // Empty: from any other state.
    std::string from;
    std::string to;
    // All must hold.
    std::vector<Condition> conditions;
    // Seconds of cross-fade into the new state.
    float duration = 0.1f;

    static void Describe(Fields<Transition>& f);
  };

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  // The state played on start; empty: the first state.
  std::string defaultState;

  State& AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f);
  void AddParameter(std::string name, ParameterType type);

  static void Describe(Fields<AnimatorController>& f);
};

constexpr EnumTable<AnimatorController::ParameterType, 3> EnumNames(AnimatorController::ParameterType) {
  using T = AnimatorController::ParameterType;
  return {{{T::Float, "Float"}, {T::Bool, "Bool"}, {T::Int, "Int"}}};
}

constexpr EnumTable<AnimatorController::Condition::Mode, 4> EnumNames(AnimatorController::Condition::Mode) {
  using M = AnimatorController::Condition::Mode;
  return {{{M::If, "If"}, {M::IfNot, "IfNot"}, {M::Greater, "Greater"}, {M::Less, "Less"}}};
}

}  // namespace Engine
