#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneLoading.h"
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

// One running scene and what it uses. One frame (Tick) runs:
//   pending OnStart calls; fixed steps (each: OnFixedStep of all, then the fixed-step hook) once per fixed delta of
//   scaled time; the frame passes; OnFrame; timed routines; OnAfterFrame; destroy requests; a requested scene switch.
// Behaviours created during a phase run their OnStart before the next phase and join the phases from there.
//
// Its parts: the ObjectStore holds the live objects and copies hierarchies; the Lifecycle holds each behaviour's
// state, its transitions and the phase lists; SceneLoading builds scenes; the runtime itself runs the frame, carries
// out destruction and owns the services.
class Runtime {
 public:
  using SceneBuilder = SceneLoading::Builder;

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

  // Builds a scene now (SceneLoading says how); during a frame, after it.
  void LoadSceneNow(const SceneBuilder& builder);
  // The same, after the current frame.
  void RequestSceneLoad(SceneBuilder builder) { _scenes.Request(std::move(builder)); }
  bool sceneLoadPending() const { return _scenes.pending(); }
  // Keeps a top-level object (and its children) across scene loads.
  void MarkPersistent(SceneObject& object);

  // One frame of `realDelta` seconds.
  void Tick(float realDelta);

  // Per-frame work of a layer above the core, done for the runtime's frame in one pass over that layer's own records
  // rather than by a phase call per behaviour (thousands of playing particle bursts): every runtime calls each pass
  // installed, once a frame, after the fixed steps and before the OnFrame calls. Installing one again does nothing.
  using FramePass = void (*)(Runtime& runtime, float deltaTime);
  static void InstallFramePass(FramePass pass);

  void SetFixedStepHook(IFixedStepHook* hook) { _fixedStepHook = hook; }
  void AddFrameEndHook(IFrameEndHook* hook) { _frameEndHooks.push_back(hook); }
  void RemoveFrameEndHook(IFrameEndHook* hook);

  const std::vector<SceneObject*>& rootObjects() const { return _store.roots(); }
  // The first active object (depth first, in scene order) holding a component that is or implements T.
  template <class T>
  T* FindFirstActive() const {
    return _store.FindFirstActive<T>();
  }
  template <class T>
  std::vector<T*> FindAllActive() const {
    return _store.FindAllActive<T>();
  }
  SceneObject* FindObject(std::string_view name) const { return _store.FindObject(name); }
  std::size_t objectCount() const { return _store.size(); }

 private:
  friend class SceneObject;
  friend class Behaviour;
  friend class SceneLoading;
  friend void Detail::AfterAddComponent(SceneObject& object, Component& component);

  // While a scene is built or a hierarchy copied, the lifecycle waits for the whole of it.
  bool lifecycleWaits() const { return _scenes.building() || _copyDepth > 0; }
  SceneObject& CopyHierarchy(const SceneObject& original, SceneNode* parent);
  SceneObject& Placed(SceneObject& copy);

  // From objects and behaviours: what the lifecycle must follow.
  void ComponentAdded(SceneObject& object, Component& component);
  void Activated(SceneObject& root);
  void Deactivated(SceneObject& root) { _lifecycle.Deactivated(root); }
  void BehaviourEnabledChanged(Behaviour& b);

  void ProcessDestroyRequests();
  // Every behaviour of the subtree hears OnDisable / OnDestroy before any memory goes.
  void DestroyTree(SceneObject& root);
  void DestroyComponentNow(Component& component);
  void UnloadScene(bool includePersistent);

  Clock _clock;
  RoutineScheduler _routines;
  Stats _stats;
  double _fixedAccumulator = 0.0;
  ObjectStore _store{*this};
  Lifecycle _lifecycle{*this, _routines, _stats.errors};
  SceneLoading _scenes{*this};
  std::vector<ObjectId> _destroyObjects;
  std::vector<ObjectId> _destroyComponents;
  std::vector<ObjectId> _destroyBatch;
  int _copyDepth = 0;
  bool _ticking = false;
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

}  // namespace Engine
