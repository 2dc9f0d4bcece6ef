/*
 * Plays the levels through FlowHarness and checks the rules that join starting, losing, winning,
 * collecting, pausing and reloading. A test opens a level first, because the ball, the panels and
 * the managers are looked up in the loaded scene. It then usually presses start, brings a
 * situation about by placing the ball, holding a finger or pressing a key, and runs a few frames.
 * Results are read from the managers, the panels and the clock, while small recorders subscribed
 * to game events count them or note their order. Time scale and fixed step are checked often,
 * since charging, losing and pausing change the clock that the next scene goes on using.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/CameraSystem/CameraController.h"
#include "game/Collectables/StandardCollectable.h"
#include "game/Core/DebugManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/InputManager.h"
#include "game/Core/LevelManager.h"
#include "game/Core/PauseMenu.h"
#include "game/Core/ResourceManager.h"
#include "game/Player/PlayerCollisions.h"
#include "game/ResultControl/EndScene/EndTrigger.h"
#include "game/ResultControl/ResultController.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"
#include "tests/game/ResultControl/FlowHarness.h"

namespace FlowTests {
namespace {

using Engine::Vec3;
using Ostwick::Core::GameManager;
using Ostwick::Core::InputManager;
using Ostwick::ResultControl::ResultController;
using Ostwick::TeleportSystem::Teleportation::TeleportManager;

// One recorder for three event signatures: whichever handler is subscribed raises the same count.
struct Counter {
  int count = 0;
  void Hit() { ++count; }
  void Entered(Engine::Collider&) { ++count; }
  void Touched(const Engine::Contact&) { ++count; }
};

// Joins the events in the order they arrive, so one string comparison checks both order and
// number: a second win would read "won won".
struct Sequence {
  std::string events;
  void Won() { events += events.empty() ? "won" : " won"; }
  void Lost() { events += events.empty() ? "lost" : " lost"; }
};

// In level 1: the wall's second and third blocks meet at x -0.6, 14 m down the lane; the end gate's volume starts
// at 61.5 m.
constexpr Vec3 BetweenTwoWallBlocks{-0.6f, 0.5f, 14.0f};
constexpr Vec3 InsideTheEndGate{0.0f, 0.5f, 64.0f};

// The comparison is exact on purpose: a scale or step that is only nearly restored counts as not
// restored. Both are needed, since a charge changes the step as well as the scale.
bool NormalTime(const Engine::Clock& c) {
  return c.timeScale() == 1.0f && c.fixedDeltaTime() == 0.02f;
}

class GameFlowTest : public FlowHarness {
 protected:
  // Reads the game's own flag rather than the replay panel, so tests can check the state and the
  // display separately.
  bool Lost() { return GameManager::I->isPlayerFailed; }
};

// ---- The start panel -------------------------------------------------------------------------------------------

TEST_F(GameFlowTest, TheRunnerIsHeldAndTheInputOffUntilTheStartButton) {
  Open(0);
  Frames(40);
  EXPECT_TRUE(Shown("Start Panel"));
  EXPECT_NEAR(player().position().z, 0.0f, 1e-3f) << "the scene runs, the runner does not";
  EXPECT_FALSE(InputManager::I->canGetInput);
  FingerDown();
  Frames(5);
  EXPECT_FALSE(TeleportManager::I->isCharging()) << "a touch before the start does not charge";
  FingerUp();

  StartPlaying();
  EXPECT_FALSE(Shown("Start Panel"));
  EXPECT_TRUE(InputManager::I->canGetInput);
  Frames(30);
  EXPECT_GT(player().position().z, 0.5f);
}

TEST_F(GameFlowTest, TappingTheStartButtonStartsPlayAndTheTapNeverCharges) {
  Open(0);
  Frames(40);
  // Lays the UI out now so that the button's rectangle is current when the tap position is taken
  // from it.
  Engine::UiSystem::Of(runtime()).Layout(runtime(), Engine::Screen::Of(runtime()));
  const Engine::Rect r = Find("Start Button").GetComponent<Engine::Button>()->screenRect();
  // An empty rectangle would send the tap to a meaningless point, so the test stops here instead.
  ASSERT_GT(r.width, 0.0f);
  FingerDown({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  FingerUp();
  EXPECT_FALSE(Shown("Start Panel"));
  EXPECT_TRUE(InputManager::I->canGetInput);
  Frames(5);
  EXPECT_FALSE(TeleportManager::I->isCharging()) << "the finger belonged to the button";
}

// ---- Losing and replaying --------------------------------------------------------------------------------------

TEST_F(GameFlowTest, TouchingTheWallLosesAndReplayBringsTheLevelBackInNormalTime) {
  Open(0);
  StartPlaying();
  // The default limit of 600 frames gives the ball ten seconds to cover the 14 m to the wall.
  ASSERT_TRUE(RunUntil([this] { return Lost(); })) << "the ball runs into the wall";
  EXPECT_EQ(clock().timeScale(), 0.0f);
  EXPECT_FALSE(InputManager::I->canGetInput);
  EXPECT_TRUE(Ostwick::Player::PlayerMovement::I->isMovementOverriden());
  EXPECT_TRUE(Shown("Replay Panel"));
  EXPECT_FALSE(Shown("Start Panel"));
  const float z = player().position().z;
  Frames(30);
  EXPECT_EQ(player().position().z, z) << "time stands still";

  // Opening the level may already have counted as a switch, so the reload is measured as a
  // difference.
  const int before = switches;
  Press(Engine::Key::Space);  // the replay panel's main button
  EXPECT_EQ(switches, before + 1) << "the level was loaded again";
  EXPECT_TRUE(NormalTime(clock()));
  EXPECT_FALSE(Lost());
  EXPECT_TRUE(Shown("Start Panel")) << "the reloaded level opens on its start panel";
  EXPECT_FALSE(Shown("Replay Panel"));
  EXPECT_NEAR(player().position().z, 0.0f, 1e-3f);
}

TEST_F(GameFlowTest, TwoObstacleContactsInOneStepLoseOnce) {
  Open(0);
  StartPlaying();
  Counter losses;
  ResultController::I->OnLosingGame.Subscribe<&Counter::Hit>(&losses);
  // At x -0.6 the ball overlaps two blocks at once, so two trigger entries arrive but a single
  // loss may be announced.
  PlacePlayer(BetweenTwoWallBlocks);
  // Three frames last 0.05 s, longer than two fixed steps of 0.02 s, which leaves room for a
  // second loss to show up.
  Frames(3);
  EXPECT_EQ(losses.count, 1);
  EXPECT_TRUE(Lost());
  ResultController::I->OnLosingGame.Unsubscribe<&Counter::Hit>(&losses);
}

// Only an overlap with an obstacle loses: the ball pushing against a solid block does not.
TEST_F(GameFlowTest, ASolidContactWithAnObstacleDoesNotLose) {
  Open(0);
  StartPlaying();
  // The name filter leaves other box colliders under the lane as they are; only the wall becomes
  // solid.
  for (Engine::BoxCollider* block : Find("Lane").GetComponentsInChildren<Engine::BoxCollider>()) {
    if (block->sceneObject().name() == "WallBlock") {
      block->SetTrigger(false);
    }
  }
  Counter contacts;
  Ostwick::Player::PlayerCollisions::OnPlayerCollisionEnter.Subscribe<&Counter::Touched>(&contacts);
  // Starts at z 12.5, short of the wall, so the ball runs into the solid blocks instead of being
  // placed inside them. The 60 frames give it one second to get there.
  PlacePlayer(BetweenTwoWallBlocks - Vec3{0.0f, 0.0f, 1.5f});
  Frames(60);
  // The event is static and outlives the scene, so the counter on this stack has to be taken off
  // it.
  Ostwick::Player::PlayerCollisions::OnPlayerCollisionEnter.Unsubscribe<&Counter::Touched>(&contacts);
  // Without this count the test would also pass if the ball had not reached the wall.
  EXPECT_GE(contacts.count, 1) << "the ball ran into the wall";
  EXPECT_FALSE(Lost());
}

// A triggered object on the obstacle layer reacts first; the loss check comes after it.
TEST_F(GameFlowTest, AnEndGateOnTheObstacleLayerWinsFirstAndThenLoses) {
  Open(0);
  StartPlaying();
  auto* gate = Find("Lane").GetComponentInChildren<Ostwick::ResultControl::EndScene::EndTrigger>();
  ASSERT_NE(gate, nullptr);
  // One overlap now counts both as reaching the gate and as touching an obstacle. The dereference
  // needs the project to define a layer of this name.
  gate->sceneObject().SetLayer(*Engine::PhysicsWorld::Of(runtime()).LayerIndex("Obstacle"));
  Sequence order;
  gate->OnEndingLevel.Subscribe<&Sequence::Won>(&order);
  ResultController::I->OnLosingGame.Subscribe<&Sequence::Lost>(&order);
  PlacePlayer(InsideTheEndGate);
  Frames(1);
  EXPECT_EQ(order.events, "won lost");
  EXPECT_FALSE(Shown("Win Panel")) << "the loss hides both panels";
  EXPECT_TRUE(Shown("Replay Panel"));
  ResultController::I->OnLosingGame.Unsubscribe<&Sequence::Lost>(&order);
}

TEST_F(GameFlowTest, InvincibleTouchesTheWallWithoutLosing) {
  Open(0);
  StartPlaying();
  Ostwick::Core::DebugManager::I->invincible = true;
  Counter entered;
  Ostwick::Player::PlayerCollisions::OnPlayerTriggerEnter.Subscribe<&Counter::Entered>(&entered);
  PlacePlayer(BetweenTwoWallBlocks);
  Frames(3);
  Ostwick::Player::PlayerCollisions::OnPlayerTriggerEnter.Unsubscribe<&Counter::Entered>(&entered);
  // Shows that the overlaps did happen, so the missing loss is due to the flag. It also confirms
  // that this position touches two blocks.
  EXPECT_EQ(entered.count, 2) << "both blocks are touched";
  EXPECT_FALSE(Lost());
  EXPECT_TRUE(NormalTime(clock()));
  EXPECT_FALSE(Shown("Replay Panel"));
}

TEST_F(GameFlowTest, FallingOffTheLaneLoses) {
  Open(0);
  StartPlaying();
  // At x 6 there is no lane under the ball; 120 frames allow it two seconds to drop below y -1.
  PlacePlayer({6.0f, 0.5f, 5.0f});
  ASSERT_TRUE(RunUntil([this] { return Lost(); }, 120));
  EXPECT_LT(player().position().y, -1.0f);
  EXPECT_TRUE(Shown("Replay Panel"));
}

// The mend: a loss in the middle of a charge freezes time as any loss does, and the replay gives the level back its
// normal time scale and fixed step, not the slow motion's.
TEST_F(GameFlowTest, LosingInTheMiddleOfAChargeLeavesNormalTimeAfterTheReplay) {
  Open(0);
  StartPlaying();
  FingerDown();
  Frames(10);
  // Makes sure slow motion is running; otherwise the rest would only repeat an ordinary loss.
  ASSERT_EQ(clock().timeScale(), 0.1f) << "charging";
  PlacePlayer(BetweenTwoWallBlocks);
  // At a scale of 0.1 three frames advance game time by about 0.005 s, a quarter of the normal
  // fixed step, so with that step the overlap might not be noticed in time.
  Frames(3);
  ASSERT_TRUE(Lost());
  EXPECT_EQ(clock().timeScale(), 0.0f);
  EXPECT_FALSE(TeleportManager::I->isCharging()) << "the charge ended with the loss";
  // The finger is still down from before the loss. Its release must not be taken as the end of a
  // charge, which would set time running behind the replay panel.
  FingerUp();
  EXPECT_EQ(clock().timeScale(), 0.0f) << "lifting the finger releases nothing";
  Press(Engine::Key::Space);
  EXPECT_TRUE(NormalTime(clock()));
  // A few more frames would reveal slow motion being written again after the reload.
  Frames(5);
  EXPECT_TRUE(NormalTime(clock()));
}

// The mend: a scene left in the middle of a charge (here by the debug restart key) gives the next one normal time.
TEST_F(GameFlowTest, LeavingTheSceneInTheMiddleOfAChargeLeavesNormalTime) {
  // The flag sits in a runtime service rather than in the scene, so it can be set before the level
  // opens.
  runtime().Service<Ostwick::Core::DebugLaunch>().debugKeys = true;
  Open(0);
  StartPlaying();
  FingerDown();
  Frames(10);
  ASSERT_EQ(clock().timeScale(), 0.1f);
  const int before = switches;
  Press(Engine::Key::F4);
  ASSERT_EQ(switches, before + 1);
  EXPECT_TRUE(NormalTime(clock()));
}

TEST_F(GameFlowTest, ReplayWorksInALevelOpenedFromItsFile) {
  OpenFile("scenes/Level2.json");
  StartPlaying();
  PlacePlayer({0.0f, 0.5f, 14.0f});  // level 2's first wall
  Frames(3);
  ASSERT_TRUE(Lost());
  const int before = switches;
  Press(Engine::Key::Space);
  EXPECT_EQ(switches, before + 1);
  // A level opened from its file has no place in the scene list, so the index is -1 and the replay
  // has to find the level by its path.
  EXPECT_EQ(scenes().activeSceneIndex(), -1);
  EXPECT_EQ(scenes().activeScenePath(), "scenes/Level2.json");
  EXPECT_TRUE(Shown("Start Panel"));
  EXPECT_EQ(log.Count("Scene scenes/Level2.json could not be loaded again"), 0);
}

// ---- Coins -----------------------------------------------------------------------------------------------------

TEST_F(GameFlowTest, ThreeCoinsReadThree) {
  Open(0);
  Counter changes;
  // Subscribed before the start so that no coin is missed. Three changes for a total of 3 mean
  // that the coins were announced one by one, not as a single jump.
  Ostwick::Core::ResourceManager::I->OnResourceChange.Subscribe<&Counter::Hit>(&changes);
  StartPlaying();
  ASSERT_TRUE(RunUntil([] { return Ostwick::Core::ResourceManager::I->Resource() == 3; }, 300))
      << "the ball runs through the first row of coins";
  EXPECT_EQ(Find("Count").GetComponent<Engine::Text>()->text, "3");
  EXPECT_EQ(changes.count, 3);
}

// The mend: a coin counts once, even when two overlaps with it begin before it is gone.
TEST_F(GameFlowTest, ACoinTouchedTwiceInOneStepCountsOnce) {
  Open(0);
  auto* coin = Find("Coins 1").GetComponentInChildren<Ostwick::Collectables::StandardCollectable>();
  ASSERT_NE(coin, nullptr);
  Counter collected;
  coin->OnCollect.Subscribe<&Counter::Hit>(&collected);
  // Two direct calls with no frame between them stand for two overlaps that begin before the coin
  // is gone.
  coin->Collect();
  coin->Collect();
  EXPECT_EQ(Ostwick::Core::ResourceManager::I->Resource(), 1);
  EXPECT_EQ(collected.count, 1);
}

// ---- The end of a level ----------------------------------------------------------------------------------------

TEST_F(GameFlowTest, ReachingTheEndGateStopsInputAndCameraStartsTheConfettiAndShowsTheWinPanelInOneStep) {
  Open(0);
  StartPlaying();
  // z 64 lies 2.5 m past the start of the gate's volume.
  PlacePlayer(InsideTheEndGate);
  // The first fixed step of the next frame sees the overlap; its reactions are all visible after that frame.
  Frames(1);
  EXPECT_FALSE(InputManager::I->canGetInput);
  EXPECT_FALSE(Ostwick::CameraSystem::CameraController::I->canMove);
  EXPECT_TRUE(Shown("Confetti Left"));
  EXPECT_TRUE(Shown("Confetti Right"));
  EXPECT_TRUE(Shown("Win Panel"));
  const Vec3 camera = Ostwick::CameraSystem::CameraController::I->node().position();
  // One second of run-out gives a late loss or a camera that is still easing time to show.
  Frames(60);
  EXPECT_EQ(Ostwick::CameraSystem::CameraController::I->node().position(), camera) << "the camera holds";
  EXPECT_TRUE(Shown("Win Panel")) << "the run-out and its backstop lose nothing";
  EXPECT_FALSE(Lost());
}

TEST_F(GameFlowTest, WinningInTheMiddleOfAChargeEndsTheSlowMotion) {
  Open(0);
  StartPlaying();
  FingerDown();
  Frames(10);
  ASSERT_EQ(clock().timeScale(), 0.1f);
  PlacePlayer(InsideTheEndGate);
  Frames(2);
  EXPECT_TRUE(Shown("Win Panel"));
  // A win gives time back its normal pace, unlike a loss, which stops it.
  EXPECT_TRUE(NormalTime(clock()));
  EXPECT_FALSE(Shown("Vignette"));
  FingerUp();
  EXPECT_TRUE(NormalTime(clock()));
}

TEST_F(GameFlowTest, NextLevelGoesOnAndWrapsFromTheLastLevelAndStoresIt) {
  const int last = scenes().sceneCount() - 1;
  Open(last);
  StartPlaying();
  // Measured from the gate itself, because InsideTheEndGate holds for level 1 only.
  PlacePlayer(Find("End Gate").node().position() + Vec3{0.0f, 0.5f, 6.0f});  // inside the last level's end gate
  Frames(2);
  ASSERT_TRUE(Shown("Win Panel"));
  // Return is used here and Space in the second round, so both keys are shown to press the win
  // panel's button.
  Press(Engine::Key::Return);
  EXPECT_EQ(scenes().activeSceneIndex(), 0);
  // The fallback of -1 keeps a missing entry from passing as the stored level 0.
  EXPECT_EQ(settings().GetInt(Ostwick::Core::LevelManager::LevelKey, -1), 0);
  Frames(1);
  EXPECT_EQ(Ostwick::Core::LevelManager::CurrentSceneIndex(), 0);
  // The label is one above the index: scene 0 reads "LEVEL 1".
  EXPECT_EQ(Find("Level Number").GetComponent<Engine::Text>()->text, "LEVEL 1");

  // The second round covers the ordinary step, from index 0 to 1, after the wrap from the last
  // level.
  StartPlaying();
  PlacePlayer(InsideTheEndGate);
  Frames(2);
  Press(Engine::Key::Space);
  EXPECT_EQ(scenes().activeSceneIndex(), 1);
  EXPECT_EQ(settings().GetInt(Ostwick::Core::LevelManager::LevelKey, -1), 1);
}

// ---- Pausing ---------------------------------------------------------------------------------------------------

TEST_F(GameFlowTest, LosingTheFocusPausesAndDoesNotReleaseTheHeldFingerAsATeleport) {
  Open(0);
  StartPlaying();
  Frames(20);
  FingerDown();
  Frames(30);
  ASSERT_TRUE(TeleportManager::I->isCharging());
  const float z = player().position().z;
  // LiftAll stands for the lost focus. An ordinary FingerUp would end the charge as a teleport
  // attempt.
  Frame([](Engine::Input& input) { input.LiftAll(); });
  Frames(2);
  EXPECT_TRUE(Shown("Pause Panel"));
  EXPECT_EQ(clock().timeScale(), 0.0f);
  EXPECT_FALSE(TeleportManager::I->isCharging());
  EXPECT_FALSE(Shown("Vignette"));
  EXPECT_LT(player().position().z, z + 0.5f) << "no teleport";
  // Together with the position check this rules out both outcomes of a release: a teleport that
  // moves the ball and one that fails.
  EXPECT_EQ(log.Count("Teleport failed!"), 0);

  Press(Engine::Key::Space);  // resume, the pause panel's main button
  EXPECT_FALSE(Shown("Pause Panel"));
  EXPECT_TRUE(NormalTime(clock()));
  EXPECT_TRUE(InputManager::I->canGetInput);
  Frames(10);
  EXPECT_GT(player().position().z, z) << "play goes on";
}

TEST_F(GameFlowTest, EscapePausesAndResumesOnlyWhilePlaying) {
  Open(0);
  // The level has just opened and play has not begun, so there is nothing to pause yet.
  Press(Engine::Key::Escape);
  EXPECT_FALSE(Shown("Pause Panel")) << "not on the start panel";
  StartPlaying();
  Frames(5);
  Press(Engine::Key::Escape);
  EXPECT_TRUE(Shown("Pause Panel"));
  EXPECT_EQ(clock().timeScale(), 0.0f);
  EXPECT_FALSE(InputManager::I->canGetInput);
  Press(Engine::Key::Escape);
  EXPECT_FALSE(Shown("Pause Panel"));
  EXPECT_TRUE(NormalTime(clock()));

  // Pauses once more so that the restart is tried from a stopped clock.
  Press(Engine::Key::Escape);
  const int before = switches;
  // Click presses the button without a finger; the frame after it lets the scene switch happen.
  Find("Restart Button").GetComponent<Engine::Button>()->Click();
  Frames(1);
  EXPECT_EQ(switches, before + 1);
  EXPECT_TRUE(Shown("Start Panel"));
  EXPECT_TRUE(NormalTime(clock()));
  EXPECT_FALSE(runtime().FindObject("Pause Panel")->activeSelf());
}

}  // namespace
}  // namespace FlowTests
