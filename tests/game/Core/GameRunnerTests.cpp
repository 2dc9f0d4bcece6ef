/*
 * Runs the whole game without a display on the shipped content and judges it by what a run leaves
 * behind: the returned report, the trace and dump files, the log lines and the data folder. Input
 * comes from scripts, which also set how many frames are played. A fixed seed keeps the random
 * numbers the same from run to run. Tests that need other options pass a function that changes
 * them before the loop is built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/app/FrameLoop.h"
#include "engine/assets/Json.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/GameLaunch.h"
#include "game/GameTypes.h"
#include "game/Social/SocialSdk.h"
#include "tests/engine/assets/TempFolder.h"

namespace CoreTests {
namespace {

using Engine::Json;

// The shipped content, run the way the executable runs it.
class GameRunnerTest : public ::testing::Test {
 protected:
  GameRunnerTest() {
    Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
    // This script takes in a level change, a key press that restarts and a held touch, so
    // comparing two runs of it covers scene loads as well as play.
    folder.Write("input.json", R"({"frames": 120, "events": [
      {"frame": 10, "key": "F2"}, {"frame": 20, "key": "KeypadPlus"}, {"frame": 40, "key": "F4"},
      {"frame": 60, "finger": 0, "phase": "down", "x": 540, "y": 400}, {"frame": 80, "finger": 0, "phase": "up"}]})");
    // A charge, a teleport and a tap, without the debug keys that switch levels.
    folder.Write("play.json", R"({"frames": 120, "events": [
      {"frame": 20, "finger": 0, "phase": "down", "x": 540, "y": 1000}, {"frame": 30, "finger": 0, "phase": "move", "x": 560, "y": 1100},
      {"frame": 60, "finger": 0, "phase": "up"}, {"frame": 90, "finger": 0, "phase": "down", "x": 540, "y": 1000},
      {"frame": 91, "finger": 0, "phase": "up"}]})");
  }

  // The name keeps runs apart: "a" writes a.jsonl, a.json and the folder a-data. Two runs share
  // stored settings only when a tweak points both at one data folder.
  Engine::RunReport Run(const std::string& name, const std::string& sceneFile = {},
                        const std::string& script = "input.json",
                        const std::function<void(Engine::RunnerOptions&)>& tweak = {}) {
    Engine::RunnerOptions o;
    o.sceneFile = sceneFile;
    o.headless = true;
    o.contentDir = std::string(OST_SOURCE_DIR) + "/content";
    // An absolute path is used as it is, while a bare name such as "play.json" is looked up in the
    // temporary folder.
    o.script = std::filesystem::path(script).is_absolute() ? script : (folder.path() / script).string();
    o.trace = (folder.path() / (name + ".jsonl")).string();
    o.dump = (folder.path() / (name + ".json")).string();
    o.dataDir = (folder.path() / (name + "-data")).string();
    o.seed = 42;
    o.debug = true;  // the scripts switch levels with the debug keys
    // Comes after the defaults, so it can override each of them, and before the loop and the
    // launch setup are made, so both get the changed options.
    if (tweak) {
      tweak(o);
    }
    Engine::FrameLoop runner(o);
    runner.SetSetup(Ostwick::LaunchSetup(o));
    return runner.Run();
  }

  TestSupport::TempFolder folder;
  // One recorder serves all runs of a test, so lines from an earlier run are still there unless
  // the test clears them.
  Engine::LogRecorder quiet;
};

TEST_F(GameRunnerTest, TwoRunsOfTheSameScriptAreIdentical) {
  const Engine::RunReport first = Run("a");
  const Engine::RunReport second = Run("b");
  EXPECT_EQ(first.frames, 120);
  EXPECT_EQ(first.errors, 0u) << "the shipped content runs without errors";
  EXPECT_EQ(first.fixedSteps, second.fixedSteps);
  EXPECT_EQ(first.activeScene, second.activeScene);
  // Two empty traces would also compare equal, so the first is checked for content before the
  // comparison.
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
    // Without this, an error logged in one scene would be reported again for the scenes after it.
    quiet.Clear();
    const Engine::RunReport report = Run(entry.path().stem().string(), file, "play.json");
    EXPECT_EQ(report.frames, 120);
    EXPECT_EQ(report.errors, 0u);
    for (const auto& line : quiet.lines()) {
      EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    }
    ++count;
  }
  // An empty folder would skip the loop and pass with nothing checked; this lower bound prevents
  // that.
  EXPECT_GE(count, 5);
}

// What the play command shows on a machine without a display: the first level's wall and fan break, coins are
// collected and the level is won.
TEST_F(GameRunnerTest, TheAutoplayBreaksTheWallAndTheFanAndWins) {
  const Engine::RunReport report = Run("autoplay", {}, std::string(OST_SOURCE_DIR) + "/content/autoplay.json");
  EXPECT_EQ(report.errors, 0u);
  // The trace is searched as plain text, so the strings below depend on the exact field order and
  // on there being no spaces around the colons and commas. The order in which the events occurred
  // is not checked.
  const std::string trace = folder.Read("autoplay.jsonl");
  EXPECT_NE(trace.find(R"("event":"OnPenetratingObstacle","args":"WallBlock")"), std::string::npos);
  EXPECT_NE(trace.find(R"("event":"OnPenetratingObstacle","args":"Center")"), std::string::npos) << "the fan's hub";
  EXPECT_NE(trace.find(R"("event":"OnCollect")"), std::string::npos);
  EXPECT_NE(trace.find(R"("event":"OnEndingLevel")"), std::string::npos);
  EXPECT_EQ(trace.find(R"("event":"OnLosingGame")"), std::string::npos);
}

// The stored level is restored when the game starts normally; a scene named on the command line wins over it.
TEST_F(GameRunnerTest, AChosenSceneWinsOverTheStoredLevel) {
  // Written before the first run, into the one data folder that all three runs use.
  folder.Write("stored-data/settings.json", R"({"ints": {"Level": 2}})");
  folder.Write("none.json", R"({"frames": 5})");
  const auto stored = [this](Engine::RunnerOptions& o) { o.dataDir = (folder.path() / "stored-data").string(); };
  EXPECT_EQ(Run("normal", {}, "none.json", stored).activeScene, 2);
  EXPECT_EQ(Run("chosen", {}, "none.json",
                [&](Engine::RunnerOptions& o) {
                  // This function takes the place of `stored`, so it must choose the folder
                  // itself; otherwise there would be no stored level 2 for scene 0 to win over.
                  stored(o);
                  o.sceneIndex = 0;
                })
                .activeScene,
            0);
  // A scene opened by its file is reported with index -1 rather than a place in the build's list.
  const std::string level2 = std::string(OST_SOURCE_DIR) + "/content/scenes/Level2.json";
  EXPECT_EQ(Run("file", level2, "none.json", stored).activeScene, -1) << "the file's scene, not the stored one";
}

// The social SDK stand-in reports the app's activation once per launch, however many scenes the launch opens.
TEST_F(GameRunnerTest, TheSocialSdkReportsOneActivationPerLaunch) {
  folder.Write("two-levels.json", R"({"frames": 40, "events": [{"frame": 10, "key": "KeypadPlus"}]})");
  const auto data = [this](Engine::RunnerOptions& o) { o.dataDir = (folder.path() / "sdk-data").string(); };
  const std::string events = "sdk-data/" + std::string(Ostwick::Social::SocialSdk::EventsFile);
  // The newline needs an ordinary literal, since a raw one would keep the backslash and the n as
  // two characters.
  const std::string line = R"({"event": "fb_mobile_activate_app"})"
                           "\n";
  const Engine::RunReport first = Run("sdk1", {}, "two-levels.json", data);
  EXPECT_EQ(first.activeScene, 1) << "the launch went on to a second level";
  EXPECT_EQ(folder.Read(events), line);
  // Counted before the second launch, whose own line would go into the same recorder.
  EXPECT_EQ(quiet.Count("Social SDK: fb_mobile_activate_app (launch activation)"), 1);
  Run("sdk2", {}, "two-levels.json", data);
  // The second launch uses the same data folder and adds to the file, so it now holds one line for
  // each launch.
  EXPECT_EQ(folder.Read(events), line + line);
}

}  // namespace
}  // namespace CoreTests
