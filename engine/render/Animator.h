#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/render/AnimatorController.h"

namespace Engine {

template <class T>
class Fields;

// Plays the states of its controller on its node and the node's descendants, in scaled time. Parameters and states
// are addressed by name or by StringToHash of the name; transitions whose conditions hold switch states with a short
// cross-fade. Unknown names are authoring errors: they are logged (naming the object and the name) and ignored.
class Animator : public Behaviour {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1.0f;

  // A stable hash of a name (32-bit FNV-1a): the same number in every run and on every platform.
  static int StringToHash(std::string_view name);

  void SetFloat(int hash, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int hash) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetBool(int hash, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int hash) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetInteger(int hash, int value);
  int GetInteger(int hash) const;
  bool HasParameter(int hash) const;

  // Switches at once and starts the state from its beginning.
  void Play(int stateHash);
  void Play(std::string_view stateName) { Play(StringToHash(stateName)); }
  void CrossFade(int stateHash, float duration);
  bool HasState(int stateHash) const;

  // None (0) before a state played.
  int currentStateHash() const;
  std::string_view currentStateName() const;
  // Seconds into the current state (before wrapping).
  float currentStateTime() const { return _time; }

  // Advances by `deltaTime` seconds and poses the nodes; the frame phase calls it with the scaled frame time.
  void Advance(float deltaTime);

  static void Describe(Fields<Animator>& f);
  void CopyFieldsFrom(const Component& original) override;

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  struct Param {
    int hash = 0;
    AnimatorController::ParameterType type = AnimatorController::ParameterType::Float;
    float value = 0.0f;  // bools and ints are kept as floats
  };
  struct Target {
    Ref<SceneNode> node;
    Vec3 restPosition, restEuler, restScale;
  };
  struct Binding {
    int target = 0;
    AnimationClip::Property property = AnimationClip::Property::PositionX;
    const Curve* curve = nullptr;
  };
  struct BoundState {
    int hash = 0;
    const AnimatorController::State* state = nullptr;
    int speedParam = -1;
    std::vector<Binding> bindings;
  };
  struct BoundCondition {
    int param = -1;
    AnimatorController::Condition::Mode mode = AnimatorController::Condition::Mode::If;
    float threshold = 0.0f;
  };
  struct BoundTransition {
    int from = -1;
    int to = -1;
    float duration = 0.0f;
    std::vector<BoundCondition> conditions;
  };
  struct Pose {
    Vec3 position, euler, scale;
  };

  void EnsureBound();
  void Bind();
  int TargetFor(std::string_view path);
  Param* FindParam(int hash, const char* operation);
  const Param* FindParam(int hash, const char* operation) const;
  int FindState(int hash) const;
  float StateSpeed(const BoundState& s) const;
  float ClipTime(const BoundState& s, float t) const;
  void Sample(int state, float t, std::vector<Pose>& pose) const;
  void ApplyTransitions();
  void Enter(int state, float fade);

  bool _bound = false;
  std::vector<Param> _params;
  std::vector<Target> _targets;
  std::vector<BoundState> _states;
  std::vector<BoundTransition> _transitions;
  std::vector<Pose> _pose;
  std::vector<Pose> _fromPose;
  int _current = -1;
  float _time = 0.0f;
  int _previous = -1;
  float _previousTime = 0.0f;
  float _fade = 0.0f;
  float _fadeDuration = 0.0f;
};

}  // namespace Engine
