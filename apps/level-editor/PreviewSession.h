#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/app/SceneList.h"
#include "engine/app/StoredSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {
class AssetDatabase;
struct ProjectSettings;
}  // namespace Engine

namespace Editor {

// One play of a scene beside the editor: a runtime of its own with its physics world, scene list, stored settings,
// input, screen and UI, reading the editor's loaded assets (so unsaved edits show). It is made anew for every restart,
// as the game makes a fresh world for each run.
class PreviewSession {
 public:
  struct Options {
    int sceneIndex = 0;
    // Where the preview's stored settings go: never the player's own.
    std::filesystem::path dataDir;
    // Called once the runtime exists, before the scene loads: the game resets its class-level state here.
    std::function<void(Engine::Runtime&)> setup;
  };

  // Raises Engine::LoadError when the scene list or the scene cannot be loaded, Engine::Error for an index outside
  // the list.
  PreviewSession(Engine::AssetDatabase& assets, const Engine::ProjectSettings& project, const Options& options);
  ~PreviewSession();
  PreviewSession(const PreviewSession&) = delete;
  PreviewSession& operator=(const PreviewSession&) = delete;

  void Tick(float deltaSeconds) { _runtime.Tick(deltaSeconds); }
  Engine::Runtime& runtime() { return _runtime; }
  const Engine::Runtime& runtime() const { return _runtime; }
  std::uint64_t frames() const { return _runtime.stats().frames; }
  std::uint64_t errors() const { return _runtime.stats().errors; }
  int sceneIndex() const { return _scenes->activeSceneIndex(); }

 private:
  Engine::StoredSettings _settings;
  Engine::SceneLoader _loader;
  Engine::Runtime _runtime;
  Engine::SceneList* _scenes = nullptr;  // the runtime's own, which outlives its scene's teardown
  Engine::PhysicsWorld _physics;
};

}  // namespace Editor
