#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/assets/Json.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/Core/CoreTypes.h"
#include "game/Core/LevelManager.h"
#include "tests/engine/assets/TempFolder.h"

namespace CoreTests {
namespace {

using Engine::Json;

// The shipped content, run the way the executable runs it.
class GameRunnerTest : public ::testing::Test {
 protected:
  GameRunnerTest() {
    Ostwick::Core::RegisterCoreTypes(Engine::TypeRegistry::Shared());
    folder.Write("input.json", R"({"frames": 120, "events": [
      {"frame": 10, "key": "F2"}, {"frame": 20, "key": "KeypadPlus"}, {"frame": 40, "key": "F4"},
      {"frame": 60, "finger": 0, "phase": "down", "x": 540, "y": 400}, {"frame": 80, "finger": 0, "phase": "up"}]})");
  }

  Engine::RunReport Run(const std::string& name) {
    Engine::RunnerOptions o;
    o.headless = true;
    o.contentDir = std::string(OST_SOURCE_DIR) + "/content";
    o.script = (folder.path() / "input.json").string();
    o.trace = (folder.path() / (name + ".jsonl")).string();
    o.dump = (folder.path() / (name + ".json")).string();
    o.dataDir = (folder.path() / (name + "-data")).string();
    o.seed = 42;
    Engine::HeadlessRunner runner(o);
    runner.SetSetup([](Engine::Runtime&, const Engine::ProjectSettings&) { Ostwick::Core::LevelManager::Reset(); });
    return runner.Run();
  }

  TestSupport::TempFolder folder;
  Engine::LogRecorder quiet;
};

TEST_F(GameRunnerTest, TwoRunsOfTheSameScriptAreIdentical) {
  const Engine::RunReport first = Run("a");
  const Engine::RunReport second = Run("b");
  EXPECT_EQ(first.frames, 120);
  EXPECT_EQ(first.errors, 0u) << "the shipped content runs without errors";
  EXPECT_EQ(first.fixedSteps, second.fixedSteps);
  EXPECT_EQ(first.activeScene, second.activeScene);
  EXPECT_FALSE(folder.Read("a.jsonl").empty());
  EXPECT_EQ(folder.Read("a.jsonl"), folder.Read("b.jsonl"));
  EXPECT_EQ(folder.Read("a.json"), folder.Read("b.json"));
  const Json dump = Json::parse(folder.Read("a.json"));
  EXPECT_EQ(dump.at("activeScene"), first.activeScene);
  EXPECT_FALSE(dump.at("objects").empty());
}

}  // namespace
}  // namespace CoreTests
