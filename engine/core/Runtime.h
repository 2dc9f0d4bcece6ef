#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Services.h"

namespace Engine {

// What runs after each fixed step's OnFixedStep calls: the physics world steps and reports its contacts.
class IFixedStepHook {
 public:
  virtual ~IFixedStepHook() = default;
  virtual void AfterFixedStep(float fixedDelta) = 0;
};

// Called at the end of every frame, after destroy requests and scene switches took effect (the trace, the renderer).
class IFrameEndHook {
 public:
  virtual ~IFrameEndHook() = default;
  virtual void AfterFrameEnd() = 0;
};

// Owns the live objects and drives the lifecycle phases. One frame (Tick) runs:
//   pending OnStart calls; fixed steps (each: OnFixedStep of all, then the fixed-step hook) once per fixed delta of
//   scaled time; OnFrame; timed routines; OnAfterFrame; destroy requests; a requested scene switch.
// Behaviours created during a phase run their OnStart before the next phase and join the phases from there.
class Runtime {
 public:
  using SceneBuilder = std::function<void(Runtime&)>;

  struct Stats {
    std::uint64_t frames = 0;
    std::uint64_t fixedSteps = 0;
    std::uint64_t routinesResumed = 0;
    std::uint64_t errors = 0;
  };

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // For class-level game state that has no object at hand (a singleton's I, the level manager): the runtime whose
  // frame, scene build, phase call or teardown is running on this thread; outside those, the only live runtime when
  // there is exactly one; else none. Code with an object at hand asks that object for its runtime instead.
  static Runtime* Running();
  // Marks `runtime` as the running one for a scope (code that calls into a scene from outside its frame, such as a
  // button clicked while the input is fed).
  class Entered {
   public:
    explicit Entered(Runtime& runtime);
    ~Entered();
    Entered(const Entered&) = delete;
    Entered& operator=(const Entered&) = delete;

   private:
    Runtime* _previous;
  };

  // This runtime's service of type T, made on first use (given this runtime when T takes one) unless it was
  // emplaced or provided before.
  template <class T>
  T& Service();
  template <class T>
  T* FindService() const {
    return _services.Find<T>();
  }
  Services& services() { return _services; }
  // The source every random draw of this runtime's scene comes from; the frame loop seeds it.
  Random& random() { return _random; }

  Clock& clock() { return _clock; }
  const Clock& clock() const { return _clock; }
  RoutineScheduler& routines() { return _routines; }
  const Stats& stats() const { return _stats; }

  // A new, empty, active object (under `parent`, when given). Components added to it run OnCreate at once, unless a
  // scene is being built, in which case the whole scene is created first.
  SceneObject& CreateObject(std::string name, SceneNode* parent = nullptr);
  // Copies a template (or a live object) into the scene; the copy keeps the original's world placement relative to
  // the new parent (or its local values at the top).
  SceneObject& Instantiate(const ObjectTemplate& original, SceneNode* parent = nullptr);
  SceneObject& Instantiate(const ObjectTemplate& original, Vec3 position, Quat rotation, SceneNode* parent = nullptr);
  SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneNode* parent = nullptr);

  // Destruction takes effect at the end of the current frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // For loading code that must not leave a half-built object behind: takes effect at once, outside any phase.
  void DestroyImmediate(SceneObject& object);

  // Builds a scene now: every object the builder creates runs OnCreate (and OnEnable) after the builder returns and
  // before any OnStart. The current scene's objects (but the persistent ones) are destroyed first.
  void LoadSceneNow(const SceneBuilder& builder);
  // The same, after the current frame.
  void RequestSceneLoad(SceneBuilder builder);
  bool sceneLoadPending() const { return static_cast<bool>(_pendingScene); }
  // Keeps a top-level object (and its children) across scene loads.
  void MarkPersistent(SceneObject& object);

  // One frame of `realDelta` seconds.
  void Tick(float realDelta);

  void SetFixedStepHook(IFixedStepHook* hook) { _fixedStepHook = hook; }
  void AddFrameEndHook(IFrameEndHook* hook) { _frameEndHooks.push_back(hook); }
  void RemoveFrameEndHook(IFrameEndHook* hook);

  const std::vector<SceneObject*>& rootObjects() const { return _roots; }
  // The first active object (depth first, in scene order) holding a component that is or implements T.
  template <class T>
  T* FindFirstActive() const;
  template <class T>
  std::vector<T*> FindAllActive() const;
  SceneObject* FindObject(std::string_view name) const;
  std::size_t objectCount() const { return _objects.size(); }

 private:
  friend class SceneObject;
  friend class Behaviour;
  friend void Detail::AfterAddComponent(SceneObject& object, Component& component);

  enum class Phase : std::uint8_t { FixedStep, Frame, AfterFrame };
  struct PhaseList {
    std::vector<Behaviour*> items;
    bool holes = false;
  };

  SceneObject& NewObject(std::string name, SceneNode* parent);
  SceneObject& CopyHierarchy(const SceneObject& original, SceneNode* parent);
  void CopyInto(const SceneObject& from, SceneNode* parent, std::vector<SceneObject*>& created, ObjectRemap& remap);

  // Lifecycle transitions.
  void ComponentAdded(SceneObject& object, Component& component);
  // After `root` became active (or inactive) in the hierarchy: wakes (or disables) the behaviours of the subtree.
  void Activated(SceneObject& root);
  void Deactivated(SceneObject& root);
  void WakeBehaviour(Behaviour& b);
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);
  void BehaviourEnabledChanged(Behaviour& b);

  // Scheduling.
  void RunPendingStarts();
  void RunPhase(Phase phase);
  void List(Behaviour& b);
  void Unlist(Behaviour& b);
  void Compact(PhaseList& list, std::uint8_t bit);

  // Destruction.
  void ProcessDestroyRequests();
  void DestroyTree(SceneObject& root);
  void DestroyComponentNow(Component& component);
  void ReleaseObject(SceneObject& object);
  void UnloadScene(bool includePersistent);

  template <class F>
  void Guarded(Behaviour& b, const char* phase, F&& call);

  template <class T>
  static const SceneObject* FindIn(const SceneObject& object, T*& found);
  template <class T>
  static void CollectIn(const SceneObject& object, std::vector<T*>& out);

  Clock _clock;
  RoutineScheduler _routines;
  Stats _stats;
  double _fixedAccumulator = 0.0;

  std::vector<std::unique_ptr<SceneObject>> _objects;
  std::vector<SceneObject*> _roots;
  PhaseList _phases[3];
  std::vector<Behaviour*> _pendingStarts;
  std::vector<Behaviour*> _startsRunning;
  std::vector<ObjectId> _destroyObjects;
  std::vector<ObjectId> _destroyComponents;
  std::vector<ObjectId> _destroyBatch;
  SceneBuilder _pendingScene;
  int _buildDepth = 0;
  int _copyDepth = 0;
  bool _ticking = false;
  std::vector<ObjectId> _builtObjects;
  bool _tearingDown = false;

  IFixedStepHook* _fixedStepHook = nullptr;
  std::vector<IFrameEndHook*> _frameEndHooks;
  Random _random;
  // Declared last, so that they outlive the members above; the destructor clears them after the scene is gone.
  Services _services;
};

template <class T>
T& Runtime::Service() {
  if (T* found = _services.Find<T>()) {
    return *found;
  }
  if constexpr (std::is_constructible_v<T, Runtime&>) {
    return _services.Emplace<T>(*this);
  } else {
    return _services.Emplace<T>();
  }
}

template <class T>
const SceneObject* Runtime::FindIn(const SceneObject& object, T*& found) {
  if (!object.activeInHierarchy()) {
    return nullptr;
  }
  if ((found = object.GetComponent<T>())) {
    return &object;
  }
  for (SceneNode* child : object.node().children()) {
    if (const SceneObject* o = FindIn(child->sceneObject(), found)) {
      return o;
    }
  }
  return nullptr;
}

template <class T>
T* Runtime::FindFirstActive() const {
  T* found = nullptr;
  for (SceneObject* root : _roots) {
    if (FindIn(*root, found)) {
      return found;
    }
  }
  return nullptr;
}

template <class T>
void Runtime::CollectIn(const SceneObject& object, std::vector<T*>& out) {
  if (!object.activeInHierarchy()) {
    return;
  }
  object.GetComponents(out);
  for (SceneNode* child : object.node().children()) {
    CollectIn(child->sceneObject(), out);
  }
}

template <class T>
std::vector<T*> Runtime::FindAllActive() const {
  std::vector<T*> out;
  for (SceneObject* root : _roots) {
    CollectIn(*root, out);
  }
  return out;
}

}  // namespace Engine
