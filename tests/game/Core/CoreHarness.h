#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/app/SceneList.h"
#include "engine/app/StoredSettings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/Core/CoreTypes.h"
#include "game/Core/LevelManager.h"
#include "tests/engine/assets/TempFolder.h"

namespace CoreTests {

// A build of five small level scenes (scenes/Level1.json .. Level5.json, each holding a GameManager, a DebugManager
// and its LevelNo) run frame by frame, with the scene loads it asks for counted.
class CoreHarness : public ::testing::Test, public Engine::ISceneListListener {
 public:
  ~CoreHarness() override {
    _runtime.reset();  // with its scene list; its teardown may still reach the settings
  }

 protected:
  static constexpr int SceneCount = 5;

  CoreHarness() {
    Ostwick::Core::RegisterCoreTypes(Engine::TypeRegistry::Shared());
    std::string list;
    for (int i = 1; i <= SceneCount; ++i) {
      list += (i > 1 ? ", " : "") + std::string("\"scenes/Level") + std::to_string(i) + ".json\"";
      WriteLevel(i, "");
    }
    folder.Write("content/scenes.json", "{\"scenes\": [" + list + "]}");
  }

  // `debugFields` are extra DebugManager fields, such as "\"isDebugMode\": false"; by default the debug keys are on.
  void WriteLevel(int levelNo, const std::string& debugFields) {
    const std::string n = std::to_string(levelNo);
    folder.Write("content/scenes/Level" + n + ".json",
                 R"({"objects": [{"name": "Managers", "components": [{"type": "GameManager"},
                    {"type": "DebugManager")" +
                     std::string(", ") + (debugFields.empty() ? R"("isDebugMode": true)" : debugFields) +
                     R"(}, {"type": "LevelNo", "levelNo": )" + n + "}]}]}");
  }
  void Store(int level) {
    folder.Write("data/settings.json", "{\"ints\": {\"Level\": " + std::to_string(level) + "}}");
  }

  // A fresh launch in scene `scene`, as the platform starts a run.
  void Start(int scene = 0) {
    _runtime.reset();
    _settings = std::make_unique<Engine::StoredSettings>(folder.path() / "data");
    _assets = std::make_unique<Engine::AssetDatabase>(folder.path() / "content", Engine::LayerNames());
    _loader = std::make_unique<Engine::SceneLoader>(*_assets);
    _runtime = std::make_unique<Engine::Runtime>();
    _runtime->services().Provide(*_settings);
    _scenes =
        &_runtime->services().Emplace<Engine::SceneList>(*_runtime, *_loader, Engine::SceneList::ReadList(*_assets));
    _scenes->SetListener(this);
    requests.clear();
    _scenes->LoadSceneNow(scene);
    requests.erase(requests.begin());  // the platform's own load of the first scene
  }
  void Script(const std::string& json) { _script = Engine::InputScript::Parse(Engine::Json::parse(json), "test"); }
  // Runs frames, feeding the script (if any) by frame number from 0.
  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i, ++_frame) {
      Engine::Input& input = Engine::Input::Of(*_runtime);
      input.BeginFrame();
      if (_script) {
        _script->Apply(_frame, input);
      }
      _runtime->Tick(1.0f / 60.0f);
    }
  }

  void SceneLoadRequested(int buildIndex, const std::string&) override { requests.push_back(buildIndex); }
  void SceneSwitched(int, const std::string&) override {}

  Engine::StoredSettings& settings() { return *_settings; }
  Engine::SceneList& scenes() { return *_scenes; }
  Engine::Runtime& runtime() { return *_runtime; }
  int active() const { return _scenes->activeSceneIndex(); }
  static int current() { return Ostwick::Core::LevelManager::CurrentSceneIndex(); }

  TestSupport::TempFolder folder;
  Engine::LogRecorder log;
  std::vector<int> requests;

 private:
  std::unique_ptr<Engine::StoredSettings> _settings;
  std::unique_ptr<Engine::AssetDatabase> _assets;
  std::unique_ptr<Engine::SceneLoader> _loader;
  Engine::SceneList* _scenes = nullptr;  // owned by the runtime
  std::unique_ptr<Engine::Runtime> _runtime;
  std::optional<Engine::InputScript> _script;
  int _frame = 0;
};

}  // namespace CoreTests
