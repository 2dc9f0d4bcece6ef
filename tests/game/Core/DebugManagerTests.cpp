/*
 * Plays scripted keys and mouse clicks into the small five-level build and checks what they do to
 * invincibility, scene loads and the stored level. Script frames count from 0, and each Frames
 * call goes on from where the last one stopped. The checks between the calls therefore see the
 * effect of the events up to that frame and no later ones.
 */
#include <gtest/gtest.h>

#include "game/Core/DebugManager.h"
#include "tests/game/Core/CoreHarness.h"

namespace CoreTests {
namespace {

using Ostwick::Core::DebugManager;

class DebugManagerTest : public CoreHarness {
 protected:
  static bool invincible() { return DebugManager::I->invincible; }
};

TEST_F(DebugManagerTest, DebugModeSwitchesOnlyWhenControlAndF1GoDownTogether) {
  Start();
  Script(R"({"events": [
    {"frame": 1, "key": "LeftControl", "phase": "down"}, {"frame": 2, "key": "F1"},
    {"frame": 3, "key": "LeftControl", "phase": "up"}, {"frame": 4, "key": "F2"},
    {"frame": 5, "key": "LeftControl"}, {"frame": 5, "key": "F1"}, {"frame": 6, "key": "F2"}]})");
  // Plays frames 0 to 4, so the F2 of frame 4 has already set invincible. The next call plays
  // frames 5 and 6.
  Frames(5);
  EXPECT_TRUE(invincible()) << "holding Control, then F1, left debug mode on";
  Frames(2);
  EXPECT_TRUE(invincible()) << "both in one frame switched debug mode off, so F2 did nothing";
}

// As a player's launch has it: Left Control + F1 cannot turn the debug keys on either.
TEST_F(DebugManagerTest, WithDebugModeOffQuitStillWorksAndTheRestDoesNot) {
  // Has to come before Start, which loads scene 0 from this file.
  WriteLevel(1, R"("isDebugMode": false)");
  Start();
  Script(R"({"events": [{"frame": 1, "key": "LeftControl"}, {"frame": 1, "key": "F1"},
                        {"frame": 2, "key": "F2"}, {"frame": 2, "key": "F4"}, {"frame": 2, "key": "F5"},
                        {"frame": 2, "key": "KeypadPlus"}, {"frame": 2, "key": "KeypadMinus"}, {"frame": 2, "mouse": 2},
                        {"frame": 3, "key": "F12"}]})");
  // Plays frames 0 to 2 and stops just short of the F12 in frame 3, so quitting can be checked
  // before and after it.
  Frames(3);
  EXPECT_FALSE(invincible());
  EXPECT_TRUE(requests.empty());
  EXPECT_FALSE(Engine::Input::Of(runtime()).quitRequested());
  Frames(1);
  EXPECT_TRUE(Engine::Input::Of(runtime()).quitRequested());
}

TEST_F(DebugManagerTest, RestartKeyAndMiddleClickInOneFrameRestartOnce) {
  Start();
  int resets = 0;
  struct Counter {
    int* count;
    void OnReset() { ++*count; }
  } counter{&resets};
  // The event is static and is given the address of a local, so the Unsubscribe below must run
  // before the test returns.
  Ostwick::Core::LevelManager::OnResetLevel.Subscribe<&Counter::OnReset>(&counter);
  Script(R"({"events": [{"frame": 1, "key": "F4"}, {"frame": 1, "mouse": 2}]})");
  runtime().clock().SetTimeScale(0);  // as after a loss
  Frames(3);
  Ostwick::Core::LevelManager::OnResetLevel.Unsubscribe<&Counter::OnReset>(&counter);
  EXPECT_EQ(requests, std::vector<int>{0});
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(runtime().clock().timeScale(), 0.0f) << "a restart does not reset the results";
  EXPECT_FALSE(settings().HasKey("Level"));
}

TEST_F(DebugManagerTest, LevelKeysMoveThroughTheBuildAndStopAtItsEnds) {
  Start();
  Script(R"({"events": [
    {"frame": 1, "key": "KeypadMinus"}, {"frame": 1, "key": "F2"},
    {"frame": 3, "key": "KeypadPlus"},
    {"frame": 6, "key": "F5"}]})");
  Frames(2);
  EXPECT_TRUE(log.Contains("Managers in DebugManager.OnFrame: -1 Out of build range"));
  EXPECT_TRUE(invincible()) << "steps before the refused one ran";
  EXPECT_TRUE(requests.empty());
  // Plays frames 2 and 3. The switch asked for by the key in frame 3 is complete when that frame
  // ends.
  Frames(2);
  EXPECT_EQ(active(), 1);
  EXPECT_EQ(settings().GetInt("Level"), 1);
  EXPECT_FALSE(invincible()) << "the new scene's DebugManager has the authored value";
  Frames(3);
  EXPECT_EQ(active(), 0);
  EXPECT_EQ(settings().GetInt("Level"), 0);
}

TEST_F(DebugManagerTest, NextOnTheLastSceneIsRefusedAndSkipsTheRestOfTheFrame) {
  // Index 4 is the last of five scenes, so the next level would be 5, one past the end.
  Start(SceneCount - 1);
  Script(R"({"events": [{"frame": 1, "key": "KeypadPlus"}, {"frame": 1, "key": "KeypadMinus"}]})");
  Frames(3);
  EXPECT_TRUE(log.Contains("Managers in DebugManager.OnFrame: 5 Out of build range"));
  EXPECT_TRUE(requests.empty()) << "the previous-level key of the same frame was skipped";
  EXPECT_EQ(active(), SceneCount - 1);
}

}  // namespace
}  // namespace CoreTests
