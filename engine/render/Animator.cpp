/*
 * Plays a controller's states on a node and its descendants. Bind runs once, on the first call
 * that needs it, and turns names into indices and pointers into the controller and its clips. From
 * then on Advance picks a transition, moves the clocks, samples the current state and, during a
 * fade, the previous one, then writes the result to the nodes. Parameter setters only store values
 * for the next Advance to read. The pose buffers run parallel to _targets, and the controller's
 * states and clip tracks must stay in place once bound.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderFieldCodecs.h"

namespace Engine {

using ParameterType = AnimatorController::ParameterType;
using Mode = AnimatorController::Condition::Mode;

int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) {
    // Without the cast a byte above 127 would sign-extend where char is signed, and the hash would
    // differ between platforms.
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::Describe(Fields<Animator>& f) {
  f.Add("controller", &Animator::controller).Add("speed", &Animator::speed);
}

void Animator::OnStart() {
  EnsureBound();
}

void Animator::OnFrame() {
  Advance(clock().deltaTime());
}

// Binding on demand lets other code set parameters or play states before OnStart has run.
void Animator::EnsureBound() {
  if (!_bound) {
    Bind();
  }
}

// Walks one child name per pass and returns an index into _targets, or -1 when a name has no
// match. For "Body/Eyes" the first pass takes "Body" and sets start to 5, the second takes "Eyes"
// and sets start to 9, which ends the loop. An empty path skips the loop and yields the animator's
// own node. Among siblings with equal names the first wins.
int Animator::TargetFor(std::string_view path) {
  SceneNode* n = &node();
  std::size_t start = 0;
  while (start < path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    SceneNode* next = nullptr;
    for (SceneNode* child : n->children()) {
      if (child->sceneObject().name() == part) {
        next = child;
        break;
      }
    }
    if (next == nullptr) {
      return -1;
    }
    n = next;
    start = slash == std::string_view::npos ? path.size() : slash + 1;
  }
  // Tracks that address the same node share one target, so their properties combine into a single
  // pose.
  for (std::size_t i = 0; i < _targets.size(); ++i) {
    if (_targets[i].node.Get() == n) {
      return static_cast<int>(i);
    }
  }
  // The local pose at this moment becomes the rest pose, which Sample uses for properties without
  // a track.
  _targets.push_back({Ref<SceneNode>(n), n->localPosition(), n->localEulerAngles(), n->localScale()});
  return static_cast<int>(_targets.size() - 1);
}

// The order matters: states and conditions look up _params, transitions look up _states, and the
// pose buffers can be sized only after the tracks have registered their targets.
void Animator::Bind() {
  // Set before the early return, so a missing controller is logged once and not on every frame.
  _bound = true;
  if (controller == nullptr) {
    Log::Error("Animator of '{}' has no controller", sceneObject().path());
    return;
  }
  const AnimatorController& c = *controller;
  for (const auto& p : c.parameters) {
    // Int parameters also start from defaultFloat.
    const float value = p.type == ParameterType::Bool ? (p.defaultBool ? 1.0f : 0.0f) : p.defaultFloat;
    _params.push_back({StringToHash(p.name), p.type, value});
  }
  for (const auto& s : c.states) {
    BoundState b;
    b.hash = StringToHash(s.name);
    b.state = &s;
    if (!s.speedParameter.empty()) {
      for (std::size_t i = 0; i < _params.size(); ++i) {
        if (_params[i].hash == StringToHash(s.speedParameter)) {
          b.speedParam = static_cast<int>(i);
        }
      }
      // With speedParam left at -1 the state still plays, and StateSpeed uses a factor of 1.
      if (b.speedParam < 0) {
        Log::Error("Animator of '{}': state '{}' names the unknown speed parameter '{}'", sceneObject().path(), s.name,
                   s.speedParameter);
      }
    }
    if (s.clip != nullptr) {
      for (const auto& track : s.clip->tracks) {
        const int target = TargetFor(track.path);
        if (target < 0) {
          Log::Error("Animator of '{}': clip '{}' animates '{}', which is not a descendant", sceneObject().path(),
                     s.clip->name(), track.path);
          continue;
        }
        b.bindings.push_back({target, track.property, &track.curve});
      }
    }
    _states.push_back(std::move(b));
  }
  for (const auto& t : c.transitions) {
    BoundTransition b;
    b.from = t.from.empty() ? -1 : FindState(StringToHash(t.from));
    b.to = FindState(StringToHash(t.to));
    b.duration = t.duration;
    // A from of -1 means both "any state" and "not found", so the authored name has to be checked
    // to tell them apart.
    if (b.to < 0 || (!t.from.empty() && b.from < 0)) {
      Log::Error("Animator of '{}': a transition '{}' -> '{}' names an unknown state", sceneObject().path(), t.from,
                 t.to);
      continue;
    }
    for (const auto& cond : t.conditions) {
      BoundCondition bc;
      for (std::size_t i = 0; i < _params.size(); ++i) {
        if (_params[i].hash == StringToHash(cond.parameter)) {
          bc.param = static_cast<int>(i);
        }
      }
      if (bc.param < 0) {
        Log::Error("Animator of '{}': a transition to '{}' tests the unknown parameter '{}'", sceneObject().path(),
                   t.to, cond.parameter);
      }
      // A condition on an unknown parameter is kept with param -1, which ApplyTransitions reads as
      // 0: If fails and IfNot holds.
      bc.mode = cond.mode;
      bc.threshold = cond.threshold;
      b.conditions.push_back(bc);
    }
    _transitions.push_back(std::move(b));
  }
  _pose.resize(_targets.size());
  _fromPose.resize(_targets.size());
  if (!_states.empty()) {
    const int first = c.defaultState.empty() ? 0 : FindState(StringToHash(c.defaultState));
    if (first < 0) {
      Log::Error("Animator of '{}': the default state '{}' is unknown", sceneObject().path(), c.defaultState);
    }
    // An unknown default falls back to the first state; a fade of 0 starts it without blending.
    Enter(first < 0 ? 0 : first, 0.0f);
  }
}

int Animator::FindState(int hash) const {
  for (std::size_t i = 0; i < _states.size(); ++i) {
    if (_states[i].hash == hash) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Const queries may trigger the one-time bind, hence the const_cast here and in the getters below.
bool Animator::HasState(int stateHash) const {
  const_cast<Animator*>(this)->EnsureBound();
  return FindState(stateHash) >= 0;
}

// Probes without logging, unlike FindParam.
bool Animator::HasParameter(int hash) const {
  const_cast<Animator*>(this)->EnsureBound();
  for (const Param& p : _params) {
    if (p.hash == hash) {
      return true;
    }
  }
  return false;
}

// The pointer refers into _params, which does not grow after Bind. Null means the name was unknown
// and has been logged. The parameter's type is not compared with the operation.
Animator::Param* Animator::FindParam(int hash, const char* operation) {
  EnsureBound();
  for (Param& p : _params) {
    if (p.hash == hash) {
      return &p;
    }
  }
  Log::Error("Animator of '{}': {} of an unknown parameter (hash {})", sceneObject().path(), operation, hash);
  return nullptr;
}

const Animator::Param* Animator::FindParam(int hash, const char* operation) const {
  return const_cast<Animator*>(this)->FindParam(hash, operation);
}

void Animator::SetFloat(int hash, float value) {
  if (Param* p = FindParam(hash, "SetFloat")) {
    p->value = value;
  }
}

float Animator::GetFloat(int hash) const {
  const Param* p = FindParam(hash, "GetFloat");
  return p != nullptr ? p->value : 0.0f;
}

void Animator::SetBool(int hash, bool value) {
  if (Param* p = FindParam(hash, "SetBool")) {
    p->value = value ? 1.0f : 0.0f;
  }
}

bool Animator::GetBool(int hash) const {
  const Param* p = FindParam(hash, "GetBool");
  return p != nullptr && p->value != 0.0f;
}

void Animator::SetInteger(int hash, int value) {
  if (Param* p = FindParam(hash, "SetInteger")) {
    p->value = static_cast<float>(value);
  }
}

// Truncates toward zero, so a stored 2.9 reads as 2. Integers survive the float storage exactly up
// to 16777216 in magnitude.
int Animator::GetInteger(int hash) const {
  const Param* p = FindParam(hash, "GetInteger");
  return p != nullptr ? static_cast<int>(p->value) : 0;
}

void Animator::Play(int stateHash) {
  CrossFade(stateHash, 0.0f);
}

// Naming the current state restarts it, whereas ApplyTransitions skips such a target.
void Animator::CrossFade(int stateHash, float duration) {
  EnsureBound();
  const int s = FindState(stateHash);
  if (s < 0) {
    Log::Error("Animator of '{}': the controller '{}' has no state with hash {}", sceneObject().path(),
               controller != nullptr ? controller->name() : std::string("none"), stateHash);
    return;
  }
  Enter(s, duration);
}

// The old state and its clock must be saved before _current and _time are overwritten. At most two
// states blend: entering during a fade drops the older one and fades from the state that was
// current. On the first entry _current is -1, so nothing fades.
void Animator::Enter(int state, float fade) {
  _previous = fade > 0.0f ? _current : -1;
  _previousTime = _time;
  _fadeDuration = fade;
  _fade = 0.0f;
  _current = state;
  _time = 0.0f;
}

int Animator::currentStateHash() const {
  const_cast<Animator*>(this)->EnsureBound();
  return _current >= 0 ? _states[static_cast<std::size_t>(_current)].hash : 0;
}

std::string_view Animator::currentStateName() const {
  const_cast<Animator*>(this)->EnsureBound();
  return _current >= 0 ? std::string_view(_states[static_cast<std::size_t>(_current)].state->name) : std::string_view();
}

// The three factors multiply: 2 * 0.5 * 1 plays at normal speed, 0 freezes the state and a
// negative product runs it backwards.
float Animator::StateSpeed(const BoundState& s) const {
  const float param = s.speedParam >= 0 ? _params[static_cast<std::size_t>(s.speedParam)].value : 1.0f;
  return s.state->speed * param * speed;
}

// Maps state time into the clip. With length 2, a looping clip turns 5 into 1 and -0.5 into 1.5,
// since fmod keeps the sign; a clip that does not loop clamps them to 2 and 0. The length check
// also keeps fmod from dividing by zero.
float Animator::ClipTime(const BoundState& s, float t) const {
  const AnimationClip* clip = s.state->clip.get();
  if (clip == nullptr || clip->length <= 0.0f) {
    return 0.0f;
  }
  if (clip->loop) {
    const float wrapped = std::fmod(t, clip->length);
    return wrapped < 0.0f ? wrapped + clip->length : wrapped;
  }
  return t < 0.0f ? 0.0f : (t > clip->length ? clip->length : t);
}

void Animator::Sample(int state, float t, std::vector<Pose>& pose) const {
  // Every target is reset to rest first, so a property the last state animated and this one does
  // not returns to its rest value.
  for (std::size_t i = 0; i < _targets.size(); ++i) {
    pose[i] = {_targets[i].restPosition, _targets[i].restEuler, _targets[i].restScale};
  }
  if (state < 0) {
    return;
  }
  const BoundState& s = _states[static_cast<std::size_t>(state)];
  const float ct = ClipTime(s, t);
  for (const Binding& b : s.bindings) {
    Pose& p = pose[static_cast<std::size_t>(b.target)];
    // Relies on the order of Property, three axes each for position, rotation and scale: RotationY
    // is 4, which selects euler, and 4 % 3 = 1 selects y.
    const int prop = static_cast<int>(b.property);
    Vec3& v = prop < 3 ? p.position : (prop < 6 ? p.euler : p.scale);
    v[prop % 3] = b.curve->Evaluate(ct);
  }
}

// Takes the first transition in authored order that holds, at most one per Advance. One without
// conditions holds at once.
void Animator::ApplyTransitions() {
  for (const BoundTransition& t : _transitions) {
    // Skipping transitions into the current state keeps an any-state transition from restarting it
    // on every frame while its conditions hold.
    if (t.to == _current || (t.from >= 0 && t.from != _current)) {
      continue;
    }
    bool holds = true;
    for (const BoundCondition& c : t.conditions) {
      const float v = c.param >= 0 ? _params[static_cast<std::size_t>(c.param)].value : 0.0f;
      switch (c.mode) {
        case Mode::If:
          holds = holds && v != 0.0f;
          break;
        case Mode::IfNot:
          holds = holds && v == 0.0f;
          break;
        case Mode::Greater:
          holds = holds && v > c.threshold;
          break;
        case Mode::Less:
          holds = holds && v < c.threshold;
          break;
      }
    }
    if (holds) {
      Enter(t.to, t.duration);
      return;
    }
  }
}

void Animator::Advance(float deltaTime) {
  EnsureBound();
  if (_current < 0) {
    return;
  }
  // Runs before the clocks move, so a state entered now already plays this frame's time.
  ApplyTransitions();
  _time += deltaTime * StateSpeed(_states[static_cast<std::size_t>(_current)]);
  Sample(_current, _time, _pose);
  float w = 1.0f;
  if (_previous >= 0) {
    _previousTime += deltaTime * StateSpeed(_states[static_cast<std::size_t>(_previous)]);
    // The fade runs on plain deltaTime, unaffected by state speeds: 0.025 s into a 0.1 s fade
    // gives w = 0.25.
    _fade += deltaTime;
    w = _fadeDuration > 0.0f ? _fade / _fadeDuration : 1.0f;
    if (w >= 1.0f) {
      _previous = -1;
      w = 1.0f;
    } else {
      Sample(_previous, _previousTime, _fromPose);
    }
  }
  for (std::size_t i = 0; i < _targets.size(); ++i) {
    SceneNode* n = _targets[i].node.Get();
    // The slot of a vanished node is kept, because bindings refer to targets by index.
    if (n == nullptr) {
      continue;
    }
    const Pose& to = _pose[i];
    if (w >= 1.0f) {
      // Position, rotation and scale are all written, so local changes made to a target elsewhere
      // are overwritten on each Advance.
      n->SetLocal(to.position, Quat::Euler(to.euler), to.scale);
    } else {
      // Rotations blend as rotations, so a fade across 0/360 degrees takes the short way.
      const Pose& from = _fromPose[i];
      n->SetLocal(Vec3::LerpUnclamped(from.position, to.position, w),
                  Quat::Slerp(Quat::Euler(from.euler), Quat::Euler(to.euler), w),
                  Vec3::LerpUnclamped(from.scale, to.scale, w));
    }
  }
}

// Only the authored fields are copied, with the controller shared; bindings, parameter values and
// clocks belong to each animator and its own nodes.
void Animator::CopyFieldsFrom(const Component& original) {
  Behaviour::CopyFieldsFrom(original);
  if (const auto* o = dynamic_cast<const Animator*>(&original)) {
    controller = o->controller;
    speed = o->speed;
  }
}

}  // namespace Engine
