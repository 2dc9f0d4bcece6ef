#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Runtime;

// Builds a scene in place of the running one: the old scene's objects (but the persistent ones) are destroyed first;
// every object the builder creates runs OnCreate (and OnEnable) after the builder returns and before any OnStart; a
// builder that fails leaves none of its objects behind. A load asked for during a frame waits for the frame's end.
class SceneLoading {
 public:
  using Builder = std::function<void(Runtime&)>;

  explicit SceneLoading(Runtime& runtime) : _runtime(runtime) {}
  SceneLoading(const SceneLoading&) = delete;
  SceneLoading& operator=(const SceneLoading&) = delete;

  // While a builder runs, new objects and components wait for the whole scene before their OnCreate.
  bool building() const { return _depth > 0; }
  void LoadNow(const Builder& builder);
  void Request(Builder builder) { _pending = std::move(builder); }
  bool pending() const { return static_cast<bool>(_pending); }
  // The load asked for during the frame that just ended, if any.
  void RunPending();

 private:
  Runtime& _runtime;
  int _depth = 0;
  std::vector<ObjectId> _built;
  Builder _pending;
};

}  // namespace Engine
