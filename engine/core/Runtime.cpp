#include "engine/core/Runtime.h"

#include <exception>
#include <mutex>

#include "engine/core/Log.h"

namespace Engine {
namespace {
thread_local Runtime* t_running = nullptr;

// Every live runtime, so that Running() can name the only one; each removes itself, whatever the order of
// destruction.
std::mutex g_liveMutex;
std::vector<Runtime*> g_live;

const char* PhaseName(int phase) {
  static const char* const names[] = {"OnFixedStep", "OnFrame", "OnAfterFrame"};
  return names[phase];
}
}  // namespace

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
    const Entered entered(*this);
    _tearingDown = true;
    UnloadScene(true);
    _services.Clear();
  }
  const std::lock_guard lock(g_liveMutex);
  std::erase(g_live, this);
}

Runtime* Runtime::Running() {
  if (t_running != nullptr) {
    return t_running;
  }
  const std::lock_guard lock(g_liveMutex);
  return g_live.size() == 1 ? g_live.front() : nullptr;
}

template <class F>
void Runtime::Guarded(Behaviour& b, const char* phase, F&& call) {
  const Entered entered(*this);
  try {
    call();
  } catch (const std::exception& e) {
    ++_stats.errors;
    Log::Error("{} in {}.{}: {}", b.name(), b.typeName(), phase, e.what());
  } catch (...) {
    ++_stats.errors;
    Log::Error("{} in {}.{}: unknown error", b.name(), b.typeName(), phase);
  }
}

// ---- Creation ---------------------------------------------------------------------------------------------------

SceneObject& Runtime::NewObject(std::string name, SceneNode* parent) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), this));
  SceneObject& object = *owned;
  object._storeIndex = _objects.size();
  _objects.push_back(std::move(owned));
  _roots.push_back(&object);
  if (parent != nullptr) {
    object.node().SetParent(parent, false);
  }
  if (_buildDepth > 0) {
    _builtObjects.push_back(object.id());
  }
  return object;
}

SceneObject& Runtime::CreateObject(std::string name, SceneNode* parent) {
  return NewObject(std::move(name), parent);
}

void Runtime::ComponentAdded(SceneObject& object, Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (b == nullptr || _buildDepth > 0 || _copyDepth > 0 || !object.activeInHierarchy()) {
    return;
  }
  WakeBehaviour(*b);
}

void Runtime::CopyInto(const SceneObject& from, SceneNode* parent, std::vector<SceneObject*>& created,
                       ObjectRemap& remap) {
  SceneObject& copy = NewObject(from.name(), parent);
  created.push_back(&copy);
  copy._layer = from._layer;
  copy._activeSelf = from._activeSelf;
  copy.RefreshActiveInHierarchy();
  copy.node().CopyFieldsFrom(from.node());
  remap.Add(from, copy);
  remap.Add(from.node(), copy.node());
  const auto& components = from.components();
  for (std::size_t i = 1; i < components.size(); ++i) {
    const Component& original = *components[i];
    Component& c = copy.Attach(original.MakeEmpty(), original.typeName());
    c._factory = original._factory;
    c._typeName = original._typeName;
    c.CopyFieldsFrom(original);
    remap.Add(original, c);
  }
  for (SceneNode* child : from.node().children()) {
    CopyInto(child->sceneObject(), &copy.node(), created, remap);
  }
}

SceneObject& Runtime::CopyHierarchy(const SceneObject& original, SceneNode* parent) {
  std::vector<SceneObject*> created;
  ObjectRemap remap;
  ++_copyDepth;
  try {
    CopyInto(original, parent, created, remap);
    for (SceneObject* o : created) {
      for (const auto& c : o->components()) {
        c->RemapReferences(remap);
      }
    }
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

SceneObject& Runtime::Instantiate(const ObjectTemplate& original, SceneNode* parent) {
  SceneObject& copy = CopyHierarchy(original.root(), parent);
  if (_buildDepth == 0 && copy.activeInHierarchy()) {
    Activated(copy);
  }
  return copy;
}

SceneObject& Runtime::Instantiate(const ObjectTemplate& original, Vec3 position, Quat rotation, SceneNode* parent) {
  return Instantiate(original.root(), position, rotation, parent);
}

SceneObject& Runtime::Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneNode* parent) {
  SceneObject& copy = CopyHierarchy(original, parent);
  copy.node().SetPositionAndRotation(position, rotation);
  if (_buildDepth == 0 && copy.activeInHierarchy()) {
    Activated(copy);
  }
  return copy;
}

// ---- Activation -------------------------------------------------------------------------------------------------

void Runtime::WakeBehaviour(Behaviour& b) {
  if (!b._created) {
    b._created = true;
    Guarded(b, "OnCreate", [&] { b.OnCreate(); });
  }
  if (!b._destroyed && b._enabled && !b._enabledCalled && b.sceneObject().activeInHierarchy()) {
    EnableBehaviour(b);
  }
}

void Runtime::Activated(SceneObject& root) {
  if (!root.activeInHierarchy() || _buildDepth > 0) {
    return;
  }
  // Components added by an OnCreate are woken by AddComponent itself; walk by index so that they are not visited twice.
  const std::size_t count = root.components().size();
  for (std::size_t i = 1; i < count && i < root.components().size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(root.components()[i].get())) {
      WakeBehaviour(*b);
    }
  }
  const auto& children = root.node().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    Activated(children[i]->sceneObject());
  }
}

void Runtime::Deactivated(SceneObject& root) {
  if (root.activeInHierarchy()) {
    return;
  }
  const auto& components = root.components();
  for (std::size_t i = 1; i < components.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(components[i].get())) {
      DisableBehaviour(*b);
      _routines.StopAllOf(*b);
    }
  }
  const auto& children = root.node().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    SceneObject& child = children[i]->sceneObject();
    if (child.activeSelf()) {
      Deactivated(child);
    }
  }
}

void Runtime::EnableBehaviour(Behaviour& b) {
  b._enabledCalled = true;
  Guarded(b, "OnEnable", [&] { b.OnEnable(); });
  if (!b._enabledCalled || b._destroyed) {
    return;  // it switched itself off again
  }
  if (!b._started) {
    if (!b._pendingStart) {
      b._pendingStart = true;
      _pendingStarts.push_back(&b);
    }
  } else {
    List(b);
  }
}

void Runtime::DisableBehaviour(Behaviour& b) {
  if (!b._enabledCalled) {
    return;
  }
  b._enabledCalled = false;
  Unlist(b);
  Guarded(b, "OnDisable", [&] { b.OnDisable(); });
}

void Runtime::BehaviourEnabledChanged(Behaviour& b) {
  if (b._destroyed || !b.sceneObject().activeInHierarchy() || _buildDepth > 0 || _copyDepth > 0) {
    return;
  }
  if (b._enabled) {
    WakeBehaviour(b);
  } else {
    DisableBehaviour(b);
  }
}

// ---- Scheduling -------------------------------------------------------------------------------------------------

void Runtime::List(Behaviour& b) {
  for (int p = 0; p < 3; ++p) {
    const auto bit = static_cast<std::uint8_t>(1u << p);
    if ((b._unusedPhases & bit) != 0 || (b._listedPhases & bit) != 0) {
      continue;
    }
    b._phasePos[p] = static_cast<std::uint32_t>(_phases[p].items.size());
    _phases[p].items.push_back(&b);
    b._listedPhases |= bit;
  }
}

void Runtime::Unlist(Behaviour& b) {
  for (int p = 0; p < 3; ++p) {
    const auto bit = static_cast<std::uint8_t>(1u << p);
    if ((b._listedPhases & bit) == 0) {
      continue;
    }
    _phases[p].items[b._phasePos[p]] = nullptr;
    _phases[p].holes = true;
    b._listedPhases &= static_cast<std::uint8_t>(~bit);
  }
}

void Runtime::Compact(PhaseList& list, std::uint8_t bit) {
  if (!list.holes) {
    return;
  }
  const int p = bit == Behaviour::FixedStepBit ? 0 : bit == Behaviour::FrameBit ? 1 : 2;
  std::size_t out = 0;
  for (Behaviour* b : list.items) {
    if (b != nullptr) {
      b->_phasePos[p] = static_cast<std::uint32_t>(out);
      list.items[out++] = b;
    }
  }
  list.items.resize(out);
  list.holes = false;
}

void Runtime::RunPendingStarts() {
  while (!_pendingStarts.empty()) {
    _startsRunning.swap(_pendingStarts);
    for (std::size_t i = 0; i < _startsRunning.size(); ++i) {
      Behaviour* b = _startsRunning[i];
      if (b == nullptr) {
        continue;
      }
      b->_pendingStart = false;
      if (b->_destroyed || !b->_enabledCalled) {
        continue;  // disabled before its start: it is queued again when enabled
      }
      b->_started = true;
      Guarded(*b, "OnStart", [&] { b->OnStart(); });
      if (b->_enabledCalled && !b->_destroyed) {
        List(*b);
      }
    }
    _startsRunning.clear();
  }
}

void Runtime::RunPhase(Phase phase) {
  const int p = static_cast<int>(phase);
  const auto bit = static_cast<std::uint8_t>(1u << p);
  PhaseList& list = _phases[p];
  const std::size_t count = list.items.size();
  // Behaviours are objects of their own all over the heap, thousands of them with the debris: ask for the ones a few
  // places ahead while this one runs.
  constexpr std::size_t Ahead = 4;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + Ahead < count && list.items[i + Ahead] != nullptr) {
      __builtin_prefetch(list.items[i + Ahead]);
    }
    Behaviour* b = list.items[i];
    if (b == nullptr) {
      continue;
    }
    switch (phase) {
      case Phase::FixedStep:
        Guarded(*b, PhaseName(p), [b] { b->OnFixedStep(); });
        break;
      case Phase::Frame:
        Guarded(*b, PhaseName(p), [b] { b->OnFrame(); });
        break;
      case Phase::AfterFrame:
        Guarded(*b, PhaseName(p), [b] { b->OnAfterFrame(); });
        break;
    }
    // The base implementation marked itself: this behaviour has nothing to do in this phase, ever.
    if ((b->_unusedPhases & bit) != 0 && (b->_listedPhases & bit) != 0 && list.items[i] == b) {
      list.items[i] = nullptr;
      list.holes = true;
      b->_listedPhases &= static_cast<std::uint8_t>(~bit);
    }
  }
}

void Runtime::Tick(float realDelta) {
  const Entered entered(*this);
  _ticking = true;
  const float scaledDelta = _clock.BeginFrame(realDelta);
  ++_stats.frames;

  RunPendingStarts();
  _fixedAccumulator += static_cast<double>(scaledDelta);
  // Tolerate the rounding of a float delta summed in doubles: 3 frames of 1/150 s make one step of 0.02.
  constexpr double Tolerance = 1e-7;
  while (_fixedAccumulator + Tolerance >= static_cast<double>(_clock.fixedDeltaTime())) {
    const float step = _clock.fixedDeltaTime();
    _clock.AdvanceFixedTime();
    _clock.EnterFixedStep();
    RunPhase(Phase::FixedStep);
    if (_fixedStepHook != nullptr) {
      try {
        _fixedStepHook->AfterFixedStep(step);
      } catch (const std::exception& e) {
        ++_stats.errors;
        Log::Error("Physics step: {}", e.what());
      }
    }
    _clock.LeaveFixedStep();
    _fixedAccumulator -= static_cast<double>(step);
    ++_stats.fixedSteps;
    RunPendingStarts();
  }
  if (_fixedAccumulator < 0.0) {
    _fixedAccumulator = 0.0;
  }

  RunPhase(Phase::Frame);
  _stats.routinesResumed += static_cast<std::uint64_t>(_routines.ResumeDue());
  RunPendingStarts();
  RunPhase(Phase::AfterFrame);

  ProcessDestroyRequests();
  for (int p = 0; p < 3; ++p) {
    Compact(_phases[p], static_cast<std::uint8_t>(1u << p));
  }
  _ticking = false;

  if (_pendingScene) {
    SceneBuilder builder = std::move(_pendingScene);
    _pendingScene = nullptr;
    LoadSceneNow(builder);
  }
  for (std::size_t i = 0; i < _frameEndHooks.size(); ++i) {
    _frameEndHooks[i]->AfterFrameEnd();
  }
}

// ---- Destruction ------------------------------------------------------------------------------------------------

void Runtime::Destroy(SceneObject& object) {
  if (object.runtime() != this) {
    throw Error("'" + object.name() + "' does not belong to this scene");
  }
  if (object._destroyRequested) {
    return;
  }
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
  // An OnDestroy may ask for more destruction; that is honoured in the same pass.
  for (int round = 0; round < 16 && (!_destroyComponents.empty() || !_destroyObjects.empty()); ++round) {
    _destroyBatch.swap(_destroyComponents);
    for (ObjectId id : _destroyBatch) {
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
}

void Runtime::DestroyComponentNow(Component& component) {
  SceneObject& object = component.sceneObject();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    if (b->_destroyed) {
      return;
    }
    DisableBehaviour(*b);
    _routines.StopAllOf(*b);
    if (b->_created) {
      Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    b->_destroyed = true;
    Unlist(*b);
    if (b->_pendingStart) {
      std::erase(_pendingStarts, b);
      b->_pendingStart = false;
    }
  }
  auto& components = object._components;
  for (auto it = components.begin(); it != components.end(); ++it) {
    if (it->get() == &component) {
      components.erase(it);
      break;
    }
  }
}

void Runtime::DestroyTree(SceneObject& root) {
  // Every behaviour of the subtree hears OnDisable / OnDestroy before any memory goes, so that handlers can still
  // look at their neighbours.
  struct Walker {
    Runtime& rt;
    void Finish(SceneObject& o) {
      o._destroyRequested = true;
      for (std::size_t i = 1; i < o._components.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(o._components[i].get())) {
          if (b->_destroyed) {
            continue;
          }
          rt.DisableBehaviour(*b);
          rt._routines.StopAllOf(*b);
          if (b->_created) {
            rt.Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
          }
          b->_destroyed = true;
          rt.Unlist(*b);
          if (b->_pendingStart) {
            std::erase(rt._pendingStarts, b);
            b->_pendingStart = false;
          }
        }
      }
      for (std::size_t i = 0; i < o.node().children().size(); ++i) {
        Finish(o.node().children()[i]->sceneObject());
      }
    }
  };
  if (!root.IsAlive()) {
    return;
  }
  const ObjectId id = root.id();
  Walker{*this}.Finish(root);
  // A handler may have destroyed it already (through DestroyImmediate).
  if (Object::IsLive(id)) {
    ReleaseObject(root);
  }
}

void Runtime::ReleaseObject(SceneObject& object) {
  while (!object.node().children().empty()) {
    ReleaseObject(object.node().children().back()->sceneObject());
  }
  SceneNode& node = object.node();
  if (SceneNode* parent = node.parent()) {
    std::erase(parent->_children, &node);
    node._parent = nullptr;
  } else {
    std::erase(_roots, &object);
  }
  const std::size_t index = object._storeIndex;
  std::unique_ptr<SceneObject> owned = std::move(_objects[index]);
  if (index + 1 != _objects.size()) {
    _objects[index] = std::move(_objects.back());
    _objects[index]->_storeIndex = index;
  }
  _objects.pop_back();
  owned.reset();
}

void Runtime::UnloadScene(bool includePersistent) {
  std::vector<SceneObject*> doomed;
  for (SceneObject* root : _roots) {
    if (includePersistent || !root->persistent()) {
      doomed.push_back(root);
    }
  }
  std::vector<ObjectId> ids;
  ids.reserve(doomed.size());
  for (SceneObject* o : doomed) {
    ids.push_back(o->id());
  }
  for (ObjectId id : ids) {
    if (auto* o = dynamic_cast<SceneObject*>(Object::Resolve(id))) {
      DestroyTree(*o);
    }
  }
  // What OnDestroy calls asked to destroy goes now too.
  ProcessDestroyRequests();
}

void Runtime::LoadSceneNow(const SceneBuilder& builder) {
  const Entered entered(*this);
  if (_ticking) {
    RequestSceneLoad(builder);
    return;
  }
  UnloadScene(false);
  _builtObjects.clear();
  ++_buildDepth;
  try {
    builder(*this);
  } catch (...) {
    --_buildDepth;
    for (ObjectId id : _builtObjects) {
      if (auto* o = dynamic_cast<SceneObject*>(Object::Resolve(id)); o != nullptr && o->node().parent() == nullptr) {
        DestroyTree(*o);
      }
    }
    _builtObjects.clear();
    throw;
  }
  --_buildDepth;
  std::vector<ObjectId> built;
  built.swap(_builtObjects);
  for (ObjectId id : built) {
    auto* o = dynamic_cast<SceneObject*>(Object::Resolve(id));
    if (o == nullptr || !o->activeInHierarchy()) {
      continue;
    }
    const std::size_t count = o->components().size();
    for (std::size_t i = 1; i < count && i < o->components().size(); ++i) {
      if (auto* b = dynamic_cast<Behaviour*>(o->components()[i].get())) {
        WakeBehaviour(*b);
      }
    }
  }
}

void Runtime::RequestSceneLoad(SceneBuilder builder) {
  _pendingScene = std::move(builder);
}

void Runtime::MarkPersistent(SceneObject& object) {
  object.node().root()->sceneObject()._persistent = true;
}

void Runtime::RemoveFrameEndHook(IFrameEndHook* hook) {
  std::erase(_frameEndHooks, hook);
}

namespace {
SceneObject* FindNamed(SceneObject& o, std::string_view name) {
  if (o.name() == name && !o.destroyRequested()) {
    return &o;
  }
  for (SceneNode* child : o.node().children()) {
    if (SceneObject* found = FindNamed(child->sceneObject(), name)) {
      return found;
    }
  }
  return nullptr;
}
}  // namespace

SceneObject* Runtime::FindObject(std::string_view name) const {
  for (SceneObject* root : _roots) {
    if (SceneObject* found = FindNamed(*root, name)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace Engine
