/*
 * Checks how a touch becomes an aim and how a dead zone holds back the charge. The joystick input
 * gives the drag in pixels, while the tap input casts the finger's screen position through the
 * camera onto a plane through a centre object and returns the offset from it. The dead zone lock
 * sits beside the manager and decides whether its charge time grows. The tests load a small scene,
 * move a scripted finger and read the result after its frames; the tap tests get their screen
 * positions by projecting world points through the scene's own camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/CameraSystem/CameraController.h"
#include "game/TeleportSystem/Inputs/JoystickInput.h"
#include "game/TeleportSystem/Inputs/StandardDeadZoneLock.h"
#include "game/TeleportSystem/Inputs/TapInput.h"
#include "game/TeleportSystem/TeleportTestSupport.h"

namespace {

using namespace TeleportTest;
using Ostwick::CameraSystem::CameraController;
using Ostwick::TeleportSystem::Inputs::JoystickInput;
using Ostwick::TeleportSystem::Inputs::StandardDeadZoneLock;
using Ostwick::TeleportSystem::Inputs::TapInput;

TEST(JoystickInputTest, TheDragSinceTouchDown) {
  Engine::Runtime runtime;
  JoystickInput* joystick = nullptr;
  runtime.LoadSceneNow([&](Engine::Runtime& r) {
    r.CreateObject("Input").AddComponent<InputManager>();
    joystick = &r.CreateObject("Teleport Manager").AddComponent<JoystickInput>();
  });
  FingerScript script(runtime);
  script.Down({100, 100});
  script.Hold();
  EXPECT_EQ(joystick->GetInput(), (Vec3{0, 0, 0})) << "a finger that has not moved";
  script.Move({130, 300});
  // The drag is the present position minus the touch-down: 130 - 100 = 30 and 300 - 100 = 200, in
  // pixels.
  EXPECT_EQ(joystick->GetInput(), (Vec3{30, 200, 0}));
  script.Up();
  // This touch is lifted without a Move or Hold between, so it gives no drag of its own to replace
  // the old one.
  script.Down({500, 500});
  script.Up();
  EXPECT_EQ(joystick->GetInput(), (Vec3{30, 200, 0})) << "a tap keeps the previous drag";
}

TEST(TapInputTest, ThePointedSpotRelativeToTheCentreObject) {
  Engine::Runtime runtime;
  TapInput* tap = nullptr;
  Engine::Camera* camera = nullptr;
  runtime.LoadSceneNow([&](Engine::Runtime& r) {
    r.CreateObject("Input").AddComponent<InputManager>();
    auto& cam = r.CreateObject("Camera");
    cam.node().SetPosition({1, 6, -8});
    cam.node().LookAt({0, 1, 2});
    camera = &cam.AddComponent<Engine::Camera>();
    cam.AddComponent<CameraController>();
    auto& player = r.CreateObject("Player");
    player.node().SetPosition({0.5f, 1, 3});
    tap = &r.CreateObject("Teleport Manager").AddComponent<TapInput>();
    tap->centerObject = &player.node();
  });
  // The controller publishes the camera of its object as the main camera. The test stops here if
  // that failed, because the positions below are projected through this camera.
  ASSERT_EQ(CameraController::MainCamera.Get(), camera);
  const Vec3 centre = camera->WorldToScreenPoint({0.5f, 1, 3});
  FingerScript script(runtime);
  script.Down({0, 0});
  // The zero aim lies 1.25 pixels above the projected centre, not exactly on it.
  script.Move({centre.x, centre.y + 1.25f});
  const Vec3 onCentre = tap->GetInput();
  EXPECT_NEAR(onCentre.Length(), 0.0f, 1e-3f) << Text(onCentre);

  script.Move({centre.x + 200, centre.y + 300});
  const Vec3 upRight = tap->GetInput();
  // The camera looks mostly along +z, so right on the screen is +x in the world and up on the
  // screen raises y.
  EXPECT_GT(upRight.x, 0.5f);
  EXPECT_GT(upRight.y, 0.5f);
  EXPECT_NEAR(Vec3::Dot(upRight, camera->forward()), 0.0f, 1e-3f)
      << "on the plane through the centre facing the camera";
  script.Up();
}

// The constant shake moves the camera below the rig while the finger is down; the same touch once landed between
// x = -0.11 and +0.14 depending on the seed.
TEST(TapInputTest, AimsThroughTheUnshakenRig) {
  Engine::Runtime runtime;
  TapInput* tap = nullptr;
  Engine::SceneNode* lens = nullptr;
  Engine::Camera* camera = nullptr;
  runtime.LoadSceneNow([&](Engine::Runtime& r) {
    r.CreateObject("Input").AddComponent<InputManager>();
    auto& rig = r.CreateObject("Camera Rig");
    rig.node().SetPosition({0, 6, -8});
    rig.AddComponent<CameraController>();
    // The controller is on the rig and the camera on a child, so the child can be displaced while
    // the rig stays where it is.
    auto& cam = r.CreateObject("Main Camera", &rig.node());
    cam.node().SetLocalEulerAngles({26, 0, 0});
    camera = &cam.AddComponent<Engine::Camera>();
    lens = &cam.node();
    auto& player = r.CreateObject("Player");
    player.node().SetPosition({0, 1, 3});
    tap = &r.CreateObject("Teleport Manager").AddComponent<TapInput>();
    tap->centerObject = &player.node();
  });
  // A point straight ahead of the rig, at x = 0 like the rig and the player, so the aim's x has to
  // be zero.
  const Vec3 ahead = camera->WorldToScreenPoint({0, 1, 6});
  FingerScript script(runtime);
  script.Down({ahead.x, ahead.y});
  script.Hold();
  const Vec3 still = tap->GetInput();
  EXPECT_NEAR(still.x, 0.0f, 1e-4f) << "straight ahead";
  for (const Vec3 shaken : {Vec3{0.15f, 0.02f, -0.12f}, Vec3{-0.1f, 0.1f, 0.05f}}) {
    // Moves the child alone and reads the aim with no frame between. The finger stays on the same
    // pixel, so an aim taken through the displaced camera would change.
    lens->SetLocalPosition(shaken);
    EXPECT_NEAR(Vec3::Distance(tap->GetInput(), still), 0.0f, 1e-4f) << Text(shaken);
  }
  script.Up();
}

// The camera leads toward the landing point that this aim gives: read through the camera as it moves, a finger held
// still steered the camera that steered its aim, and a charge begun while the camera still trailed a teleport turned
// as the camera caught up.
TEST(TapInputTest, AHeldFingerKeepsItsAimWhileTheCameraAndTheBallMove) {
  Engine::Runtime runtime;
  TapInput* tap = nullptr;
  Engine::SceneNode* rig = nullptr;
  Engine::SceneNode* lens = nullptr;
  Engine::SceneNode* ball = nullptr;
  Engine::Camera* camera = nullptr;
  runtime.LoadSceneNow([&](Engine::Runtime& r) {
    r.CreateObject("Input").AddComponent<InputManager>();
    auto& rigObject = r.CreateObject("Camera Rig");
    rigObject.node().SetPosition({0, 6, -8});
    rigObject.AddComponent<CameraController>();
    rig = &rigObject.node();
    auto& cam = r.CreateObject("Main Camera", rig);
    cam.node().SetLocalEulerAngles({26, 0, 0});
    camera = &cam.AddComponent<Engine::Camera>();
    lens = &cam.node();
    auto& player = r.CreateObject("Player");
    player.node().SetPosition({0, 1, 3});
    ball = &player.node();
    tap = &r.CreateObject("Teleport Manager").AddComponent<TapInput>();
    tap->centerObject = ball;
  });
  // Ahead and to the right of the ball, so the aim has a clear sideways part that a moving camera
  // could disturb.
  const Vec3 aside = camera->WorldToScreenPoint({1.5f, 1, 6});
  FingerScript script(runtime);
  script.Down({aside.x, aside.y});
  script.Hold();
  const Vec3 held = tap->GetInput();
  // An aim near zero would make the comparisons below say little, so the test ends here without
  // one.
  ASSERT_GT(held.x, 0.5f) << "ahead and to the right";
  struct Move {
    const char* what;
    Vec3 rig;
    Vec3 ball;
    Vec3 turn;
  };
  // Each row gives complete poses, not changes: the second repeats the first's rig position and
  // adds the ball's run, and the third keeps the ball there while the rig moves and the camera
  // turns.
  const Move moves[] = {
      {"the camera leads aside and rises", {1.2f, 7.5f, -6}, {0, 1, 3}, {26, 0, 0}},
      {"and the ball runs on", {1.2f, 7.5f, -6}, {0.4f, 1, 5.5f}, {26, 0, 0}},
      {"and the camera turns", {0.6f, 6.5f, -3}, {0.4f, 1, 5.5f}, {35, 8, 0}},
  };
  for (const Move& m : moves) {
    rig->SetPosition(m.rig);
    ball->SetPosition(m.ball);
    lens->SetLocalEulerAngles(m.turn);
    // Runs a frame with the finger still down, so that an aim refreshed per frame would pick up
    // the new poses.
    script.Hold();
    EXPECT_NEAR(Vec3::Distance(tap->GetInput(), held), 0.0f, 1e-4f) << m.what << ": " << Text(tap->GetInput());
  }
  script.Up();
  // The same pixel as before, now seen by a camera that has moved and turned, with the ball
  // elsewhere. The aim must differ by over 0.1, far beyond the 1e-4 allowed during the hold.
  script.Down({aside.x, aside.y});
  script.Hold();
  EXPECT_GT(Vec3::Distance(tap->GetInput(), held), 0.1f) << "a new touch aims through the camera as it is now";
  script.Up();
}

class DeadZoneTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime;
  TeleportManager* manager = nullptr;

  void SetUp() override {
    runtime.LoadSceneNow([&](Engine::Runtime& r) {
      r.CreateObject("Input").AddComponent<InputManager>();
      auto& o = r.CreateObject("Teleport Manager");
      manager = &o.AddComponent<TeleportManager>();
      // The lock shares the manager's object. Its radius is in screen pixels, measured from the
      // touch-down.
      o.AddComponent<StandardDeadZoneLock>().deadZoneRadius = 100;
    });
  }
};

TEST_F(DeadZoneTest, ChargesOnceTheFingerIsSeenStrictlyInsideTheZone) {
  struct Case {
    const char* what;
    std::vector<Vec2> heldAt;  // one charge frame each, touch-down at (0, 0)
    // Needs one entry for each position in heldAt, since the loop indexes both lists by the length
    // of heldAt.
    std::vector<bool> charged;
  };
  // In the last case 150 and 120 pixels are outside and give no charge, 60 is inside and sets the
  // lock, and (400, 400) still charges because the lock lasts until the finger lifts.
  const Case cases[] = {
      {"99.9 pixels away locks", {{99.9f, 0}}, {true}},
      {"exactly 100 pixels away does not", {{100, 0}}, {false}},
      {"outside, then back inside, then anywhere",
       {{0, 150}, {0, 120}, {60, 0}, {400, 400}},
       {false, false, true, true}},
  };
  // One script serves all the cases, so a lock left over from an earlier touch would make the 100
  // pixel case charge.
  FingerScript script(runtime, 0.1f);
  for (const Case& c : cases) {
    script.Down({0, 0});
    for (std::size_t i = 0; i < c.heldAt.size(); ++i) {
      // The charge time is compared across a single frame, so the check tells whether that very
      // frame charged, whatever had been gathered before.
      const float before = manager->currentEnergyTime;
      script.Move(c.heldAt[i]);
      EXPECT_EQ(manager->currentEnergyTime > before, c.charged[i]) << c.what << ", charge frame " << i;
    }
    script.Up();
  }
}

TEST_F(DeadZoneTest, EveryTouchIsCheckedAgain) {
  FingerScript script(runtime, 0.1f);
  script.Down({0, 0});
  // The finger has not moved, so it is 0 pixels from its touch-down and inside the zone.
  script.Hold();
  EXPECT_GT(manager->currentEnergyTime, 0.0f);
  script.Up();
  script.Down({0, 0});
  script.Move({0, 300});
  // Exactly zero: the new touch has also dropped the charge time that the previous one had
  // gathered.
  EXPECT_EQ(manager->currentEnergyTime, 0.0f) << "the lock of the previous touch is gone";
  script.Up();
}

}  // namespace
