#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/ProjectPhysics.h"
#include "engine/app/SceneList.h"
#include "engine/app/StoredSettings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/Core/LevelManager.h"
#include "game/GameTypes.h"
#include "game/Player/PlayerMovement.h"
#include "game/Social/SocialSdk.h"
#include "tests/engine/assets/TempFolder.h"

namespace FlowTests {

// The shipped levels played frame by frame as the game runs them (project settings, physics, scene list, stored
// settings, the UI taking the fingers that press its buttons), so that a test can look at every step.
class FlowHarness : public ::testing::Test, public Engine::ISceneListListener {
 public:
  ~FlowHarness() override {
    _physics.reset();
    _runtime.reset();  // with its scene list
  }

 protected:
  FlowHarness() {
    Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
    const std::filesystem::path content = std::filesystem::path(OST_SOURCE_DIR) / "content";
    _project = Engine::ProjectSettings::Load(content / "project.json", "project.json");
    _settings = std::make_unique<Engine::StoredSettings>(folder.path() / "data");
    _assets = std::make_unique<Engine::AssetDatabase>(content, _project.layers);
    _loader = std::make_unique<Engine::SceneLoader>(*_assets);
    _runtime = std::make_unique<Engine::Runtime>();
    _physics = std::make_unique<Engine::PhysicsWorld>(*_runtime, Engine::ToPhysicsSettings(_project));
    _runtime->services().Provide(*_settings);
    _scenes =
        &_runtime->services().Emplace<Engine::SceneList>(*_runtime, *_loader, Engine::SceneList::ReadList(*_assets));
    _scenes->SetListener(this);
    Engine::Clock& clock = _runtime->clock();
    clock.SetFixedDeltaTime(_project.fixedDeltaTime);
    clock.SetMaximumDeltaTime(_project.maximumDeltaTime);
    Engine::UiSystem::Of(*_runtime);  // takes the fingers that press its buttons
    Ostwick::Core::LevelManager::Reset();
    Ostwick::Social::SocialSdk::BeginLaunch();
  }

  // A launch straight into level `index` (as with --scene).
  void Open(int index) {
    Ostwick::Core::LevelManager::SkipStoredLevel();
    _scenes->LoadSceneNow(index);
  }
  void OpenFile(const std::string& contentPath) {
    Ostwick::Core::LevelManager::SkipStoredLevel();
    const std::filesystem::path file = std::filesystem::path(OST_SOURCE_DIR) / "content" / contentPath;
    _scenes->LoadSceneFileNow(file, contentPath);
  }

  // One frame: the input of the frame is given by `feed`, then the runtime ticks at 60 frames per second.
  template <class F>
  void Frame(F&& feed) {
    Engine::Input& input = Engine::Input::Of(*_runtime);
    input.BeginFrame();
    feed(input);
    for (Engine::Key k : _pressed) {
      input.KeyUp(k);
    }
    _pressed.clear();
    _runtime->Tick(1.0f / 60.0f);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Frame([](Engine::Input&) {});
    }
  }
  // Runs frames until `done` holds (at most `limit`); false when it never did.
  template <class P>
  bool RunUntil(P&& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) {
        return true;
      }
      Frames(1);
    }
    return done();
  }
  // A key that goes down in the next frame and up after it.
  void Press(Engine::Key key) {
    Frame([&](Engine::Input& input) { input.KeyDown(key); });
    Engine::Input::Of(*_runtime).KeyUp(key);
  }
  void FingerDown(Engine::Vec2 at = {540, 1000}) {
    Frame([&](Engine::Input& input) { input.FingerDown(1, at); });
  }
  void FingerUp() {
    Frame([](Engine::Input& input) { input.FingerUp(1); });
  }
  // The start button, as a desktop player presses it.
  void StartPlaying() { Press(Engine::Key::Space); }

  Engine::SceneObject& Find(std::string_view name) {
    Engine::SceneObject* o = _runtime->FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool Shown(std::string_view name) { return Find(name).activeSelf(); }
  Engine::SceneNode& player() { return Ostwick::Player::PlayerMovement::I->node(); }
  // Places the ball, as a teleport would, and lets physics see it there in the next step.
  void PlacePlayer(Engine::Vec3 at) {
    Engine::SceneNode& p = player();
    p.SetPosition(at);
    Ostwick::Player::PlayerMovement::I->rb->SetVelocity({0, 0, 0});
  }

  void SceneLoadRequested(int, const std::string&) override { ++requests; }
  void SceneSwitched(int, const std::string&) override { ++switches; }

  Engine::Runtime& runtime() { return *_runtime; }
  Engine::Clock& clock() { return _runtime->clock(); }
  Engine::SceneList& scenes() { return *_scenes; }
  Engine::StoredSettings& settings() { return *_settings; }

  TestSupport::TempFolder folder;
  Engine::LogRecorder log;
  int requests = 0;
  int switches = 0;

 private:
  Engine::ProjectSettings _project;
  std::unique_ptr<Engine::StoredSettings> _settings;
  std::unique_ptr<Engine::AssetDatabase> _assets;
  std::unique_ptr<Engine::SceneLoader> _loader;
  Engine::SceneList* _scenes = nullptr;  // owned by the runtime
  std::unique_ptr<Engine::Runtime> _runtime;
  std::unique_ptr<Engine::PhysicsWorld> _physics;
  std::vector<Engine::Key> _pressed;
};

}  // namespace FlowTests
