/*
 * Checks how three values move together: the active scene, the current index and the stored level.
 * A load is recorded as soon as it is requested, but the switch happens while a frame runs, so the
 * tests play frames before reading active(). The current index is set again by LevelNo once a
 * scene starts, which lets it differ from the active scene for a while.
 */
#include <gtest/gtest.h>

#include "game/Core/LevelManager.h"
#include "tests/game/Core/CoreHarness.h"

namespace CoreTests {
namespace {

using Ostwick::Core::LevelManager;

class LevelManagerTest : public CoreHarness {};

TEST_F(LevelManagerTest, WithNothingStoredTheGameStaysInSceneZeroAndStoresNothing) {
  Start();
  Frames(3);
  EXPECT_EQ(active(), 0);
  EXPECT_EQ(current(), 0);
  EXPECT_TRUE(requests.empty());
  EXPECT_FALSE(settings().HasKey("Level"));
  EXPECT_FALSE(std::filesystem::exists(settings().file()));
}

TEST_F(LevelManagerTest, AStoredLevelIsLoadedOnceAfterTheFirstFrame) {
  Store(3);
  Start();
  EXPECT_EQ(requests, std::vector<int>{3}) << "asked for by the first GameManager's OnCreate";
  EXPECT_EQ(active(), 0);
  Frames(1);
  EXPECT_EQ(active(), 3);
  Frames(1);
  EXPECT_EQ(current(), 3);
  EXPECT_EQ(settings().GetInt("Level"), 3);

  // The restart accounts for the second 3 in the list. A GameManager that restored the level again
  // after a reload would add a third.
  LevelManager::RestartLevel();
  Frames(2);
  EXPECT_EQ(requests, (std::vector<int>{3, 3})) << "the later GameManagers restore nothing";
  EXPECT_EQ(active(), 3);
}

TEST_F(LevelManagerTest, LevelsOutsideTheBuildAreRefusedAndChangeNothing) {
  Start();
  // Moves off level 0 first, so that a refused call has a distinct index and stored value to leave
  // alone.
  LevelManager::LoadLevel(2);
  Frames(2);
  // Valid indices run from 0 to 4, so 5 and -1 are the nearest ones outside.
  for (const int index : {5, -1, 99}) {
    SCOPED_TRACE(index);
    try {
      LevelManager::LoadLevel(index);
      ADD_FAILURE() << "loaded";
    } catch (const Engine::Error& e) {
      EXPECT_EQ(std::string(e.what()), std::to_string(index) + " Out of build range");
    }
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(settings().GetInt("Level"), 2);
  }
  EXPECT_EQ(requests, std::vector<int>{2});
}

TEST_F(LevelManagerTest, NextAndPreviousMoveOneSceneAndStoreIt) {
  Start();
  LevelManager::NextLevel();
  Frames(2);
  EXPECT_EQ(active(), 1);
  EXPECT_EQ(settings().GetInt("Level"), 1);
  LevelManager::PreviousLevel();
  Frames(2);
  EXPECT_EQ(active(), 0);
  EXPECT_EQ(settings().GetInt("Level"), 0);
  EXPECT_THROW(LevelManager::PreviousLevel(), Engine::Error);
}

TEST_F(LevelManagerTest, RestartReloadsTheCurrentLevelStoresNothingAndResetsWhileTheOldSceneLives) {
  Start();
  LevelManager::LoadLevel(1);
  Frames(2);
  // Makes the values differ: scene 1 is active and 1 is stored, but the index is 2. The restart
  // then loads 2 and leaves the stored 1 as it was.
  LevelManager::SetCurrentSceneIndex(2);

  struct Listener {
    Engine::SceneList* scenes;
    int activeWhenRaised = -1;
    int raises = 0;
    void OnReset() {
      activeWhenRaised = scenes->activeSceneIndex();
      ++raises;
    }
  } listener{&scenes()};
  LevelManager::OnResetLevel.Subscribe<&Listener::OnReset>(&listener);
  // The event is raised inside this call, before the switch, so the listener can be removed
  // straight after it.
  LevelManager::RestartLevel();
  LevelManager::OnResetLevel.Unsubscribe<&Listener::OnReset>(&listener);

  EXPECT_EQ(listener.raises, 1);
  EXPECT_EQ(listener.activeWhenRaised, 1);
  Frames(2);
  EXPECT_EQ(active(), 2);
  EXPECT_EQ(settings().GetInt("Level"), 1);
}

TEST_F(LevelManagerTest, LevelNoTellsWhichLevelTheSceneHolds) {
  Start();
  Frames(1);
  EXPECT_EQ(current(), 0);
  LevelManager::SetCurrentSceneIndex(4);
  // Asks the scene list directly, which leaves the index at 4 until the reloaded scene's LevelNo
  // sets it to 0.
  scenes().LoadScene(0);
  Frames(1);
  EXPECT_EQ(current(), 4) << "set on start, in the frame after the switch";
  Frames(1);
  EXPECT_EQ(current(), 0);
}

TEST_F(LevelManagerTest, AStoredLevelOutsideTheBuildLeavesSceneZeroLoaded) {
  Store(7);
  Start();
  // The index already holds the stored 7 although the load was refused. LevelNo corrects it to 0
  // in the first frame, but the stored value stays 7.
  EXPECT_EQ(current(), 7);
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(log.Contains("Managers in GameManager.OnCreate: 7 Out of build range"));
  Frames(1);
  EXPECT_EQ(active(), 0);
  EXPECT_EQ(current(), 0);
  EXPECT_EQ(settings().GetInt("Level"), 7);
}

}  // namespace
}  // namespace CoreTests
