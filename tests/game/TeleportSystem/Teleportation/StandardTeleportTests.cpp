/*
 * Pins down where StandardTeleport lands, what it raises around the move, and how it ties the
 * camera shake to charging. Each test calls Build first, since that creates the scene and fills
 * the fixture's pointers. For landings, direction comes from FixedInput and distance from the
 * energy passed in, so results can be computed by hand. The event log and the effect spy write
 * into the same list, which shows the order of events, move and effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/CameraSystem/CameraEffects/CameraShake.h"
#include "game/CameraSystem/Interfaces/ICameraEffect.h"
#include "game/Core/Utilities/Ext.h"
#include "game/TeleportSystem/TeleportTestSupport.h"
#include "game/TeleportSystem/Teleportation/StandardTeleport.h"

namespace {

using namespace TeleportTest;
using Ostwick::CameraSystem::CameraEffects::CameraShake;
using Ostwick::CameraSystem::Interfaces::ICameraEffect;
using Ostwick::TeleportSystem::Teleportation::StandardTeleport;
using Lines = std::vector<std::string>;

// Writes where the player is when the effect plays.
class EffectSpy : public Engine::Behaviour, public ICameraEffect {
 public:
  std::vector<std::string>* lines = nullptr;
  Engine::SceneNode* player = nullptr;
  // The position is read at the moment of the call, which tells whether the move came before the
  // effect.
  void ApplyEffect() override { lines->push_back("ApplyEffect at " + Text(player->position())); }
};

class StandardTeleportTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime;
  Engine::SceneNode* player = nullptr;
  StandardTeleport* teleport = nullptr;
  FixedInput* input = nullptr;
  CycleLog* log = nullptr;

  void Build(bool withEffect = true, bool withShake = true) {
    runtime.LoadSceneNow([&](Engine::Runtime& r) {
      r.CreateObject("Input").AddComponent<InputManager>();
      log = &r.CreateObject("Log").AddComponent<CycleLog>();
      player = &r.CreateObject("Player").node();
      if (withShake) {
        auto& shake = r.CreateObject("Camera").AddComponent<CameraShake>();
        shake.cameraTransform = &r.CreateObject("Shaken", &shake.node()).node();
      }
      auto& o = r.CreateObject("Teleport Manager");
      o.AddComponent<TeleportManager>();
      teleport = &o.AddComponent<StandardTeleport>();
      teleport->objectToBeTeleported = player;
      input = &o.AddComponent<FixedInput>();
      if (withEffect) {
        auto& effect = o.AddComponent<EffectSpy>();
        effect.lines = &log->lines;
        effect.player = player;
      }
    });
    log->Listen(*teleport);
    runtime.Tick(0.02f);
  }
};

TEST_F(StandardTeleportTest, LandingPoints) {
  struct Case {
    const char* what;
    float width;
    Vec3 input;
    float energy;
    Vec3 player;
    Vec3 landing;
  };
  // Distance 10 times energy 0.5 is 5 units; at 45 degrees that is about 3.54 along both x and z.
  const float d45 = 10 * 0.5f * 0.70710678f;
  // Landings have y 1.5 whatever the player's height, and x is clamped to -3..3 after the move is
  // added: 2 + 5 = 7 becomes 3. In the narrow arc z keeps its full 3.54 although x is cut to 3.
  const Case cases[] = {
      {"straight ahead", 180, {0, 1, 0}, 0.5f, {2, 0.4f, 30}, {2, 1.5f, 35}},
      {"right, clamped to the lane", 180, {1, 0, 0}, 0.5f, {2, 0.4f, 30}, {3, 1.5f, 30}},
      {"backwards goes to the nearer end: right", 180, {0, -1, 0}, 0.5f, {2, 0.4f, 30}, {3, 1.5f, 30}},
      {"just left of backwards goes left", 180, {-0.01f, -1, 0}, 0.5f, {2, 0.4f, 30}, {-3, 1.5f, 30}},
      {"narrow arc clamps to 45 degrees", 90, {1, 0.1f, 0}, 0.5f, {0, 0.4f, 30}, {d45 * 0 + 3, 1.5f, 30 + d45}},
      {"zero input: the right-hand end of the arc", 90, {0, 0, 0}, 0.5f, {-1, 0.4f, 30}, {-1 + d45, 1.5f, 30 + d45}},
      {"energy 0 stays at the player's x (clamped) and z", 180, {0, 1, 0}, 0.0f, {5, 7, 30}, {3, 1.5f, 30}},
      {"the z of the input only normalises", 180, {0, 1, 100}, 0.5f, {0, 0, 0}, {0, 1.5f, 5}},
  };
  Build();
  teleport->maxDistance = 10;
  teleport->horizontalLimit = 3;
  for (const Case& c : cases) {
    teleport->allowedAngleWidth = c.width;
    input->input = c.input;
    player->SetPosition(c.player);
    const Vec3 p = teleport->GetTeleportPosition(c.energy);
    EXPECT_NEAR(p.x, c.landing.x, 1e-4f) << c.what;
    EXPECT_FLOAT_EQ(p.y, c.landing.y) << c.what;
    EXPECT_NEAR(p.z, c.landing.z, 1e-4f) << c.what;
  }
}

TEST_F(StandardTeleportTest, ClampedDirections) {
  struct Case {
    float width;
    Vec3 input;
    float angle;
  };
  // Angles run counterclockwise from the right, with 90 straight ahead. A width of 90 allows 45 to
  // 135 and a width of 180 allows 0 to 180. An input outside goes to the nearer end, and straight
  // back, which is equally far from both, goes to the right-hand end.
  const Case cases[] = {{180, {0, -1, 0}, 0},        {180, {-0.01f, -1, 0}, 180}, {90, {1, 0.1f, 0}, 45},
                        {180, {0, 0, 0}, 0},         {90, {0, 0, 0}, 45},         {90, {-1, 0, 0}, 135},
                        {180, {30, 200, 0}, 81.469f}};
  Build();
  for (const Case& c : cases) {
    teleport->allowedAngleWidth = c.width;
    const Vec3 d = teleport->ClampDirection(c.input);
    EXPECT_NEAR(d.Length(), 1.0f, 1e-5f);
    const float angle = std::fmod(Ostwick::Core::Utilities::Ext::TargetAngle({d.x, d.y}, {0, 0}) + 360.0f, 360.0f);
    // The remainder measures the short way round, so 359.9999 differs from 0 by 0.0001 and not by
    // almost a full turn.
    EXPECT_NEAR(std::remainder(angle - c.angle, 360.0f), 0.0f, 1e-3f)
        << "width " << c.width << " input " << Text(c.input);
  }
}

TEST_F(StandardTeleportTest, TeleportRaisesAroundTheMoveAndPlaysTheEffectAfterIt) {
  Build();
  teleport->maxDistance = 10;
  teleport->horizontalLimit = 3;
  input->input = {0, 1, 0};
  player->SetPosition({0, 0.4f, 0});
  player->SetEulerAngles({0, 30, 0});
  // Empties the list, so the comparison below holds just what Teleport adds.
  log->Take();
  teleport->Teleport(1.0f);
  EXPECT_EQ(log->Take(), (Lines{"BeforeTeleported", "BeforeTeleportedWithPosition (0, 1.5, 10)",
                                "ApplyEffect at (0, 1.5, 10)", "AfterTeleported"}));
  EXPECT_EQ(player->rotation(), Engine::Quat::Euler(0, 30, 0)) << "only the position changes";
}

TEST_F(StandardTeleportTest, FailOnlyLogs) {
  Build();
  // Created after Build, so messages from the scene's start are not counted.
  Engine::LogRecorder logs;
  player->SetPosition({1, 2, 3});
  teleport->TeleportFail();
  EXPECT_EQ(logs.Count("Teleport failed!"), 1);
  EXPECT_EQ(player->position(), (Vec3{1, 2, 3}));
}

TEST_F(StandardTeleportTest, WithoutACameraEffectTheTeleportStillMovesAndTheSceneSaysSo) {
  Engine::LogRecorder logs;
  Build(false);
  runtime.Tick(0.02f);
  int reports = 0;
  // The report must name both the interface and the object. Two frames have run by now, and it may
  // appear just once.
  for (const auto& line : logs.lines()) {
    reports += line.level == Engine::LogLevel::Error && line.text.find("ICameraEffect") != std::string::npos &&
               line.text.find("'Teleport Manager'") != std::string::npos;
  }
  EXPECT_EQ(reports, 1);
  teleport->maxDistance = 4;
  input->input = {0, 1, 0};
  teleport->Teleport(1.0f);
  EXPECT_EQ(player->position(), (Vec3{0, 1.5f, 4}));
}

TEST_F(StandardTeleportTest, ChargingShakesTheCameraUntilTheRelease) {
  Build();
  // Static, so a value from an earlier scene is cleared before the touch can be credited with
  // setting it.
  CameraShake::constantShake = false;
  FingerScript script(runtime);
  script.Down({0, 0});
  EXPECT_TRUE(CameraShake::constantShake);
  script.Hold(2);
  script.Up();
  EXPECT_FALSE(CameraShake::constantShake);

  // Destroys the component alone and leaves its object and the manager in place, so the second
  // touch tests the ended subscription.
  runtime.Destroy(*teleport);
  runtime.Tick(0.02f);
  script.Down({0, 0});
  EXPECT_FALSE(CameraShake::constantShake) << "unsubscribed with the teleport";
  script.Up();
}

}  // namespace
