/*
 * Carries one scene through its frames and through creation, copying, waking and destruction of
 * its objects. Tick runs the phases in a fixed order and marks the runtime as the thread's current
 * one, so code called from inside finds it through Running(). Destroy only queues ids;
 * ProcessDestroyRequests resolves them near the end of the frame, when no phase is walking the
 * objects. The list of live runtimes and the frame passes are shared by the whole process, while
 * the clock, queues and fixed-step accumulator belong to each runtime.
 */
#include "engine/core/Runtime.h"

#include <array>
#include <atomic>
#include <exception>
#include <mutex>

#include "engine/core/Log.h"

namespace Engine {
namespace {
// Set and restored only by Entered, one value per thread, so runtimes ticking on different threads
// do not see each other here.
thread_local Runtime* t_running = nullptr;

// Every live runtime, so that Running() can name the only one; each removes itself, whatever the order of
// destruction.
std::mutex g_liveMutex;
std::vector<Runtime*> g_live;

// Only ever added to, under the mutex, while runtimes on other threads may be reading them in their frames.
constexpr std::size_t MaxFramePasses = 4;
std::array<std::atomic<Runtime::FramePass>, MaxFramePasses> g_framePasses{};
std::atomic<std::size_t> g_framePassCount{0};
}  // namespace

// Publishes a pass in two steps: the slot is filled first, then the count is raised with release
// order. Tick reads the count with acquire order, so a thread that sees a count of 2 also sees
// slot 1 filled. Duplicates are looked for before the capacity check, so installing a known pass
// again succeeds even when the table is full.
void Runtime::InstallFramePass(FramePass pass) {
  const std::lock_guard lock(g_liveMutex);
  const std::size_t count = g_framePassCount.load(std::memory_order_relaxed);
  for (std::size_t i = 0; i < count; ++i) {
    if (g_framePasses[i].load(std::memory_order_relaxed) == pass) {
      return;
    }
  }
  if (count == MaxFramePasses) {
    throw Error("too many frame passes installed");
  }
  g_framePasses[count].store(pass, std::memory_order_relaxed);
  g_framePassCount.store(count + 1, std::memory_order_release);
}

// Keeps the runtime that was current before, so scopes can nest: when one runtime's code enters
// another, leaving the inner scope makes the outer one current again.
Runtime::Entered::Entered(Runtime& runtime) : _previous(t_running) {
  t_running = &runtime;
}

Runtime::Entered::~Entered() {
  t_running = _previous;
}

Runtime::Runtime() : _routines(_clock) {
  const std::lock_guard lock(g_liveMutex);
  g_live.push_back(this);
}

Runtime::~Runtime() {
  {
    // OnDestroy handlers run during the unload, and Running() must give them this runtime even
    // when several are live. Services are cleared after the scene, so those handlers can still
    // reach them.
    const Entered entered(*this);
    UnloadScene(true);
    _services.Clear();
  }
  const std::lock_guard lock(g_liveMutex);
  std::erase(g_live, this);
}

// The thread's own runtime wins and needs no lock. With none entered, two live runtimes give null
// rather than an arbitrary choice.
Runtime* Runtime::Running() {
  if (t_running != nullptr) {
    return t_running;
  }
  const std::lock_guard lock(g_liveMutex);
  return g_live.size() == 1 ? g_live.front() : nullptr;
}

// ---- Creation ---------------------------------------------------------------------------------------------------

SceneObject& Runtime::CreateObject(std::string name, SceneNode* parent) {
  return _store.Add(std::move(name), parent);
}

// A behaviour on an inactive object is not woken here, nor is one added during a scene build or a
// copy; a copy is woken as a whole later, through Placed.
void Runtime::ComponentAdded(SceneObject& object, Component& component) {
  auto* b = Behaviour::Cast(&component);
  if (b != nullptr && !lifecycleWaits() && object.activeInHierarchy()) {
    _lifecycle.Wake(*b);
  }
}

// During a scene build this does nothing, so a copy instantiated by the builder is not woken on
// its own.
void Runtime::Activated(SceneObject& root) {
  if (!_scenes.building()) {
    _lifecycle.Activated(root);
  }
}

// Only a live behaviour in an active hierarchy gets a transition; in the other cases the call has
// no effect here.
void Runtime::BehaviourEnabledChanged(Behaviour& b) {
  if (b.state() == Behaviour::State::Destroyed || !b.sceneObject().activeInHierarchy() || lifecycleWaits()) {
    return;
  }
  if (b.enabled()) {
    _lifecycle.Wake(b);
  } else {
    _lifecycle.Disable(b);
  }
}

// Returns the copy still asleep: callers pass it through Placed once its placement is final. If
// copying throws, the part already created is destroyed, the depth is restored and the exception
// goes on to the caller.
SceneObject& Runtime::CopyHierarchy(const SceneObject& original, SceneNode* parent) {
  std::vector<SceneObject*> created;
  ++_copyDepth;
  try {
    _store.Copy(original, parent, created);
  } catch (...) {
    --_copyDepth;
    if (!created.empty()) {
      DestroyTree(*created.front());
    }
    throw;
  }
  --_copyDepth;
  return *created.front();
}

// A finished copy wakes as a whole, so that its behaviours see each other's copied fields in their OnCreate.
SceneObject& Runtime::Placed(SceneObject& copy) {
  Activated(copy);
  return copy;
}

SceneObject& Runtime::Instantiate(const ObjectTemplate& original, SceneNode* parent) {
  return Placed(CopyHierarchy(original.root(), parent));
}

SceneObject& Runtime::Instantiate(const ObjectTemplate& original, Vec3 position, Quat rotation, SceneNode* parent) {
  return Instantiate(original.root(), position, rotation, parent);
}

SceneObject& Runtime::Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneNode* parent) {
  SceneObject& copy = CopyHierarchy(original, parent);
  // Must come before Placed, so that OnCreate already sees the requested position and rotation.
  copy.node().SetPositionAndRotation(position, rotation);
  return Placed(copy);
}

// ---- The frame --------------------------------------------------------------------------------------------------

void Runtime::Tick(float realDelta) {
  const Entered entered(*this);
  _ticking = true;
  const float scaledDelta = _clock.BeginFrame(realDelta);
  ++_stats.frames;

  _lifecycle.RunPendingStarts();
  // Time not used up by whole steps carries over: a scaled delta of 0.05 with a fixed delta of
  // 0.02 runs two steps and leaves 0.01 for the next frame.
  _fixedAccumulator += static_cast<double>(scaledDelta);
  // Tolerate the rounding of a float delta summed in doubles: 3 frames of 1/150 s make one step of 0.02.
  constexpr double Tolerance = 1e-7;
  while (_fixedAccumulator + Tolerance >= static_cast<double>(_clock.fixedDeltaTime())) {
    // Taken before the step runs, so the hook and the subtraction below use the same length even
    // if an OnFixedStep call changes the fixed delta.
    const float step = _clock.fixedDeltaTime();
    _clock.AdvanceFixedTime();
    _clock.EnterFixedStep();
    _lifecycle.RunPhase(Lifecycle::Phase::FixedStep);
    if (_fixedStepHook != nullptr) {
      try {
        _fixedStepHook->AfterFixedStep(step);
      } catch (const std::exception& e) {
        // The error is counted and logged, and the loop goes on to leave the fixed step and
        // subtract its time; otherwise the clock would stay inside the step.
        ++_stats.errors;
        Log::Error("Physics step: {}", e.what());
      }
    }
    _clock.LeaveFixedStep();
    _fixedAccumulator -= static_cast<double>(step);
    ++_stats.fixedSteps;
    // Behaviours created in this step get their OnStart before the next fixed step or the frame
    // phase.
    _lifecycle.RunPendingStarts();
  }
  // The tolerance can start a step slightly early: 0.01999995 passes for 0.02 and leaves
  // -0.00000005, which is dropped here.
  if (_fixedAccumulator < 0.0) {
    _fixedAccumulator = 0.0;
  }

  // Read once, so a pass installed while these run is first called in the next frame.
  const std::size_t passes = g_framePassCount.load(std::memory_order_acquire);
  for (std::size_t i = 0; i < passes; ++i) {
    try {
      g_framePasses[i].load(std::memory_order_relaxed)(*this, _clock.deltaTime());
    } catch (const std::exception& e) {
      ++_stats.errors;
      Log::Error("Frame pass: {}", e.what());
    }
  }
  _lifecycle.RunPhase(Lifecycle::Phase::Frame);
  _stats.routinesResumed += static_cast<std::uint64_t>(_routines.ResumeDue());
  _lifecycle.RunPendingStarts();
  _lifecycle.RunPhase(Lifecycle::Phase::AfterFrame);

  ProcessDestroyRequests();
  _lifecycle.Compact();
  // Cleared before the scene switch and the end hooks, so a LoadSceneNow call from a hook builds
  // at once instead of being queued.
  _ticking = false;

  _scenes.RunPending();
  // Goes by index and reads the size again each time, because a hook may add another one and make
  // the vector reallocate.
  for (std::size_t i = 0; i < _frameEndHooks.size(); ++i) {
    _frameEndHooks[i]->AfterFrameEnd();
  }
}

void Runtime::LoadSceneNow(const SceneBuilder& builder) {
  const Entered entered(*this);
  if (_ticking) {
    _scenes.Request(builder);
  } else {
    _scenes.LoadNow(builder);
  }
}

void Runtime::MarkPersistent(SceneObject& object) {
  // The flag goes on the topmost object, whichever object was passed, because UnloadScene tests
  // roots only.
  object.node().root()->sceneObject()._persistent = true;
}

void Runtime::RemoveFrameEndHook(IFrameEndHook* hook) {
  std::erase(_frameEndHooks, hook);
}

// ---- Destruction ------------------------------------------------------------------------------------------------

void Runtime::Destroy(SceneObject& object) {
  if (object.runtime() != this) {
    throw Error("'" + object.name() + "' does not belong to this scene");
  }
  if (object._destroyRequested) {
    return;
  }
  // Makes repeated requests harmless: the id enters the queue once. DestroyTree sets the same flag
  // across a subtree, so requests from its handlers for objects already going are ignored too.
  object._destroyRequested = true;
  _destroyObjects.push_back(object.id());
}

void Runtime::Destroy(Component& component) {
  if (dynamic_cast<SceneNode*>(&component) != nullptr) {
    throw Error("The SceneNode of '" + component.name() + "' cannot be destroyed on its own");
  }
  _destroyComponents.push_back(component.id());
}

void Runtime::DestroyImmediate(SceneObject& object) {
  DestroyTree(object);
}

void Runtime::ProcessDestroyRequests() {
  // An OnDestroy may ask for more destruction, which is honoured in the same frame, round after round. A chain that
  // never ends (each OnDestroy making and destroying a new object) would hang the frame: after MaxRounds the rest
  // waits for the next frame, and the log says so.
  constexpr int MaxRounds = 16;
  int round = 0;
  for (; round < MaxRounds && (!_destroyComponents.empty() || !_destroyObjects.empty()); ++round) {
    // The swap leaves the queue empty for requests made by handlers, so they never grow the batch
    // being walked. Components go before objects: an object requested by a component's OnDestroy
    // still goes in this round, a component requested by an object's waits for the next.
    _destroyBatch.swap(_destroyComponents);
    for (ObjectId id : _destroyBatch) {
      // An id may have died since it was queued, for example with its object's tree; it then
      // resolves to nothing and is skipped.
      if (auto* c = dynamic_cast<Component*>(Object::Resolve(id))) {
        DestroyComponentNow(*c);
      }
    }
    _destroyBatch.clear();
    _destroyBatch.swap(_destroyObjects);
    for (ObjectId id : _destroyBatch) {
      if (auto* o = dynamic_cast<SceneObject*>(Object::Resolve(id))) {
        DestroyTree(*o);
      }
    }
    _destroyBatch.clear();
  }
  if (round == MaxRounds && (!_destroyComponents.empty() || !_destroyObjects.empty())) {
    ++_stats.errors;
    Log::Error("Destroy requests still came after {} rounds of OnDestroy calls: the rest wait for the next frame",
               MaxRounds);
  }
}

void Runtime::DestroyComponentNow(Component& component) {
  if (auto* b = Behaviour::Cast(&component)) {
    if (b->state() == Behaviour::State::Destroyed) {
      return;
    }
    // Retired while the object still holds it, so its handlers run on a complete object; the erase
    // below then removes it from the list.
    _lifecycle.Retire(*b);
  }
  SceneObject& object = component.sceneObject();
  std::erase_if(object._components, [&](const auto& c) { return c.get() == &component; });
  ++object._componentsVersion;
  ++SceneObject::s_compositionVersion;
}

// Works in two stages: the walk retires behaviours, parents before children, and only then does
// the store release the tree. Handlers can therefore still reach other objects of the subtree.
void Runtime::DestroyTree(SceneObject& root) {
  struct Walker {
    Lifecycle& lifecycle;
    void Retire(SceneObject& o) {
      o._destroyRequested = true;
      // The sizes here and below are read on each turn, since a handler may add components or
      // children during the walk.
      for (std::size_t i = 1; i < o._components.size(); ++i) {
        if (auto* b = Behaviour::Cast(o._components[i].get())) {
          lifecycle.Retire(*b);
        }
      }
      for (std::size_t i = 0; i < o.node().children().size(); ++i) {
        Retire(o.node().children()[i]->sceneObject());
      }
    }
  };
  if (!root.IsAlive()) {
    return;
  }
  // Copied before the walk, because root itself may be gone afterwards and could not be asked for
  // its id.
  const ObjectId id = root.id();
  Walker{_lifecycle}.Retire(root);
  // A handler may have destroyed it already (through DestroyImmediate).
  if (Object::IsLive(id)) {
    _store.Release(root);
  }
}

void Runtime::UnloadScene(bool includePersistent) {
  // Ids are gathered first because destroying trees changes the list of roots, and one root's
  // OnDestroy may destroy another that is still to come.
  std::vector<ObjectId> doomed;
  for (SceneObject* root : _store.roots()) {
    if (includePersistent || !root->persistent()) {
      doomed.push_back(root->id());
    }
  }
  for (ObjectId id : doomed) {
    if (auto* o = dynamic_cast<SceneObject*>(Object::Resolve(id))) {
      DestroyTree(*o);
    }
  }
  // What OnDestroy calls asked to destroy goes now too.
  ProcessDestroyRequests();
}

}  // namespace Engine
