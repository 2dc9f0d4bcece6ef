#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/FrameLoop.h"
#include "engine/assets/Json.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/Core/LevelManager.h"
#include "game/GameTypes.h"
#include "tests/engine/assets/TempFolder.h"

namespace CoreTests {
namespace {

using Engine::Json;

// The shipped content, run the way the executable runs it.
class GameRunnerTest : public ::testing::Test {
 protected:
  GameRunnerTest() {
    Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
    folder.Write("input.json", R"({"frames": 120, "events": [
      {"frame": 10, "key": "F2"}, {"frame": 20, "key": "KeypadPlus"}, {"frame": 40, "key": "F4"},
      {"frame": 60, "finger": 0, "phase": "down", "x": 540, "y": 400}, {"frame": 80, "finger": 0, "phase": "up"}]})");
    // A charge, a teleport and a tap, without the debug keys that switch levels.
    folder.Write("play.json", R"({"frames": 120, "events": [
      {"frame": 20, "finger": 0, "phase": "down", "x": 540, "y": 1000}, {"frame": 30, "finger": 0, "phase": "move", "x": 560, "y": 1100},
      {"frame": 60, "finger": 0, "phase": "up"}, {"frame": 90, "finger": 0, "phase": "down", "x": 540, "y": 1000},
      {"frame": 91, "finger": 0, "phase": "up"}]})");
  }

  Engine::RunReport Run(const std::string& name, const std::string& sceneFile = {},
                        const std::string& script = "input.json") {
    Engine::RunnerOptions o;
    o.sceneFile = sceneFile;
    o.headless = true;
    o.contentDir = std::string(OST_SOURCE_DIR) + "/content";
    o.script = std::filesystem::path(script).is_absolute() ? script : (folder.path() / script).string();
    o.trace = (folder.path() / (name + ".jsonl")).string();
    o.dump = (folder.path() / (name + ".json")).string();
    o.dataDir = (folder.path() / (name + "-data")).string();
    o.seed = 42;
    Engine::FrameLoop runner(o);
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

TEST_F(GameRunnerTest, EveryShippedSceneLoadsAndPlaysWithoutErrors) {
  const std::filesystem::path scenes = std::filesystem::path(OST_SOURCE_DIR) / "content" / "scenes";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
    const std::string file = entry.path().string();
    SCOPED_TRACE(file);
    quiet.Clear();
    const Engine::RunReport report = Run(entry.path().stem().string(), file, "play.json");
    EXPECT_EQ(report.frames, 120);
    EXPECT_EQ(report.errors, 0u);
    for (const auto& line : quiet.lines()) {
      EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    }
    ++count;
  }
  EXPECT_GE(count, 5);
}

// What the play command shows on a machine without a display: the first level's wall and fan break.
TEST_F(GameRunnerTest, TheAutoplayBreaksTheWallAndTheFan) {
  const Engine::RunReport report = Run("autoplay", {}, std::string(OST_SOURCE_DIR) + "/content/autoplay.json");
  EXPECT_EQ(report.errors, 0u);
  const std::string trace = folder.Read("autoplay.jsonl");
  EXPECT_NE(trace.find(R"("event":"OnPenetratingObstacle","args":"WallBlock")"), std::string::npos);
  EXPECT_NE(trace.find(R"("event":"OnPenetratingObstacle","args":"Center")"), std::string::npos) << "the fan's hub";
}

}  // namespace
}  // namespace CoreTests
