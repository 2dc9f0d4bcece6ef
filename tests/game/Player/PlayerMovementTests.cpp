/*
 * Tests the player's ground check, its ground events and its forward push in small physics scenes.
 * Scenes are arranged before the first frame, then run for a few frames, after which the grounded
 * flag, the body's velocity or the event counts are read. The ground events belong to the class
 * rather than to one player, so a counting helper subscribes static functions for the length of a
 * test. Cases about speed hold the player in the air without gravity, so that nothing else changes
 * the velocity.
 */
#include <gtest/gtest.h>

#include "game/Player/GiveStartingSpeed.h"
#include "samples/ShatterScene.h"

namespace ShatterTest {
using namespace Samples;
namespace {

// Counts the class-level ground events for as long as it lives.
class GroundEvents {
 public:
  // The counters are shared by the whole class and set back to zero here, so counts from an
  // earlier test don't carry over. Two counters alive at once would share them.
  GroundEvents() {
    PlayerMovement::OnTouchGround.Subscribe(PlayerMovement::GroundHandler::Of<&Touched>());
    PlayerMovement::OnLeaveGround.Subscribe(PlayerMovement::LeaveGroundHandler::Of<&Left>());
    touches = leaves = 0;
  }
  // The events outlive the test, so the handlers have to be taken off again, or later tests would
  // go on counting through them.
  ~GroundEvents() {
    PlayerMovement::OnTouchGround.Unsubscribe(PlayerMovement::GroundHandler::Of<&Touched>());
    PlayerMovement::OnLeaveGround.Unsubscribe(PlayerMovement::LeaveGroundHandler::Of<&Left>());
  }
  // A copy would unsubscribe the shared handlers on its own destruction while the original still
  // counts.
  GroundEvents(const GroundEvents&) = delete;
  GroundEvents& operator=(const GroundEvents&) = delete;

  static inline int touches = 0;
  static inline int leaves = 0;

 private:
  static void Touched() { ++touches; }
  static void Left() { ++leaves; }
};

struct RunnerScene : ShatterScene {
  RunnerScene() { game->isStartInputPressed = true; }
  RigidBody& body() { return *player->rb; }
  // The player held in the air, with nothing pulling it down.
  void Float() {
    player->node().SetPosition({0.0f, 10.0f, 0.0f});
    player->customGravity->SetGravityOn(false);
  }
};

struct RayLayoutCase {
  const char* name;
  float radius;
  float scale;
  int count;
  float spacing;
};

class RayLayout : public ::testing::TestWithParam<RayLayoutCase> {};

// The width is the scaled diameter less 0.03, and the shrink doesn't grow with the scale. The
// count is width / 0.2, rounded and at least 2, and the rays are spread over count - 1 gaps. For
// radius 0.5 that is 0.97, 5 rays and 0.97 / 4 = 0.2425; at scale 2 it is 1.97, 10 rays and 1.97 /
// 9.
TEST_P(RayLayout, FollowsTheShrunkWidthOfTheCollider) {
  const RayLayoutCase& c = GetParam();
  RunnerScene s;
  s.player->sphereCollider->SetRadius(c.radius);
  s.player->node().SetLocalScale(Vec3::One() * c.scale);
  s.Frames(1);
  EXPECT_EQ(s.player->verticalRayCount(), c.count);
  EXPECT_NEAR(s.player->verticalRaySpacing(), c.spacing, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Colliders, RayLayout,
                         ::testing::Values(RayLayoutCase{"Unit", 0.5f, 1.0f, 5, 0.2425f},       // 0.97 / 0.2 = 4.85
                                           RayLayoutCase{"RoundsToTwo", 0.2f, 1.0f, 2, 0.37f},  // 1.85 rounds to 2
                                           RayLayoutCase{"AtLeastTwo", 0.1f, 1.0f, 2, 0.17f},   // 0.85: at least 2
                                           RayLayoutCase{"ScaledByTheNode", 0.5f, 2.0f, 10, 1.97f / 9.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

// What lies under the rows of rays of a kinematic player standing at y = 0.55 (rays from 0.065 down to -0.05, at
// z = -0.485, -0.2425, 0, 0.2425, 0.485).
struct GroundCase {
  const char* name;
  bool ground;     // a full ground, top at 0
  float patchZ;    // a small solid ground patch under one ray (NaN: none)
  float triggerZ;  // a trigger patch on the ground layer, above the ground, under one ray (NaN: none)
  bool expectGrounded;
};

class GroundCheck : public ::testing::TestWithParam<GroundCase> {};

TEST_P(GroundCheck, CountsTheFirstRayWhoseNearestHitIsSolid) {
  const GroundCase& c = GetParam();
  RunnerScene s;
  s.player->node().SetPosition({0.0f, 0.55f, 0.0f});
  // Kinematic, so the player neither falls nor gets pushed, and the rays keep the heights given
  // above.
  s.body().SetKinematic(true);
  if (c.ground) {
    s.Ground({0, 0, 0}, {10, 1, 10});
  }
  if (!std::isnan(c.patchZ)) {
    // The top of the patch lies at 0, level with the full ground. It is 0.1 deep along z, less
    // than the gap between two rays, so it can sit under a single ray or between two.
    s.Block("Patch", {0.0f, -0.05f, c.patchZ}, {2.0f, 0.1f, 0.1f}, Quat::Identity(), Layer::Ground);
  }
  if (!std::isnan(c.triggerZ)) {
    SceneObject& t =
        s.Block("Trigger", {0.0f, 0.03f, c.triggerZ}, {2.0f, 0.04f, 0.1f}, Quat::Identity(), Layer::Ground);
    t.GetComponent<BoxCollider>()->SetTrigger(true);
  }
  s.Frames(2);
  EXPECT_EQ(s.player->isGrounded, c.expectGrounded);
}

// NaN stands for no patch and is unequal even to itself, so it has to be tested with isnan and not
// by comparing.
constexpr float None = std::numeric_limits<float>::quiet_NaN();
// With the trigger over the first ray, the other rays still find solid ground. With the trigger
// over the only patch, that patch is hidden behind the nearer hit and doesn't count. A patch at
// -0.12 covers z from -0.17 to -0.07 and falls between the rays at -0.2425 and 0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GroundCheck,
    ::testing::Values(GroundCase{"OnGround", true, None, None, true}, GroundCase{"InTheAir", false, None, None, false},
                      GroundCase{"TriggerOverTheFirstRayGroundUnderTheOthers", true, None, -0.485f, true},
                      GroundCase{"TriggerOverTheOnlyGround", false, -0.485f, -0.485f, false},
                      GroundCase{"GroundUnderTheLastRayOnly", false, 0.485f, None, true},
                      GroundCase{"GroundBetweenTwoRays", false, -0.12f, None, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PlayerMovement, LandingRaisesTouchGroundOnceAndRisingFastLeavesTheGround) {
  GroundEvents events;
  RunnerScene s;
  s.Ground({0, 0, 0}, {10, 1, 100});
  // Starts above the ground, so that the fall raises leave events before the single touch.
  s.player->node().SetPosition({0.0f, 1.5f, 0.0f});
  s.Frames(60);
  EXPECT_TRUE(s.player->isGrounded);
  EXPECT_EQ(GroundEvents::touches, 1);
  EXPECT_GT(GroundEvents::leaves, 10) << "raised in every step of the fall";
  // More than 0.1 up in one step: not grounded, although the rays still reach the ground.
  const int leaves = GroundEvents::leaves;
  // At a step of 0.02 s, 6 units per second are 0.12 per step, just above the limit of 0.1. The
  // forward speed is kept, so the vertical speed alone makes the difference.
  s.body().SetVelocity({0.0f, 6.0f, s.body().velocity().z});
  s.Frames(1);
  EXPECT_FALSE(s.player->isGrounded);
  EXPECT_EQ(GroundEvents::leaves, leaves + 1);
}

struct FallCase {
  const char* name;
  float verticalVelocity;
  int leavesPerStep;
};

class FallCheck : public ::testing::TestWithParam<FallCase> {};

// Speeds that round to 0.000 don't count as falling: -0.0004 becomes zero and raises nothing,
// while -0.002 remains and raises one event per step.
TEST_P(FallCheck, RoundsTheVerticalSpeedToThreeDecimals) {
  GroundEvents events;
  RunnerScene s;
  // Without gravity the velocity set below stays as it is. With it, even the still case would soon
  // be falling.
  s.Float();
  s.Frames(1);
  s.body().SetVelocity({0.0f, GetParam().verticalVelocity, 0.0f});
  const auto before = s.runtime.stats().fixedSteps;
  const int leavesBefore = GroundEvents::leaves;
  s.Frames(5);
  // The events come once per fixed step, so the expected number is worked out from the steps that
  // ran and not from the five frames.
  const auto steps = static_cast<int>(s.runtime.stats().fixedSteps - before);
  EXPECT_EQ(GroundEvents::leaves - leavesBefore, GetParam().leavesPerStep * steps);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FallCheck,
                         ::testing::Values(FallCase{"RoundsToZero", -0.0004f, 0}, FallCase{"Falling", -0.002f, 1},
                                           FallCase{"Still", 0.0f, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

struct RunCase {
  const char* name;
  float startingSpeed;
  bool gainSpeedOnlyWhileRunning;
  bool expectFaster;
};

class RunnerForce : public ::testing::TestWithParam<RunCase> {};

// The cases bracket the run speed: a start at 3 is pushed and a start at 10 is not. The faster
// player isn't braked either, so its speed has to stay the same.
TEST_P(RunnerForce, PushesForwardOnlyBelowTheRunSpeed) {
  const RunCase& c = GetParam();
  RunnerScene s;
  s.player->gainSpeedOnlyWhileRunning = c.gainSpeedOnlyWhileRunning;
  s.player->sceneObject().AddComponent<Ostwick::Player::GiveStartingSpeed>().startingSpeed = c.startingSpeed;
  // Being off the ground is what the third case depends on: at 3 it would be pushed, but gaining
  // speed is limited to running.
  s.Float();
  s.Frames(10);
  if (c.expectFaster) {
    EXPECT_GT(s.body().velocity().z, c.startingSpeed + 0.1f);
  } else {
    EXPECT_NEAR(s.body().velocity().z, c.startingSpeed, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerForce,
                         ::testing::Values(RunCase{"SlowerThanRunSpeed", 3.0f, false, true},
                                           RunCase{"FasterKeepsItsSpeed", 10.0f, false, false},
                                           RunCase{"OnlyWhileRunningGetsNothingInTheAir", 3.0f, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PlayerMovement, OverridingTheMovementFreezesTheGroundStateAndEveryPush) {
  GroundEvents events;
  RunnerScene s;
  SceneObject& ground = s.Ground({0, 0, 0}, {10, 1, 100});
  s.Frames(30);
  ASSERT_TRUE(s.player->isGrounded);
  // The override is set while the player stands on the ground, so the grounded flag is frozen as
  // true. It has to come before the ground is destroyed, or the flag could change first.
  s.player->SetMovementOverriden(true);
  // From a standstill, any gravity or forward force in the 20 frames would show up in the
  // velocity.
  s.body().SetVelocity(Vec3::Zero());
  s.runtime.Destroy(ground);
  const int leaves = GroundEvents::leaves;
  s.Frames(20);
  // Still true although the ground is gone, which shows that the check itself is paused.
  EXPECT_TRUE(s.player->isGrounded);
  EXPECT_EQ(GroundEvents::leaves, leaves);
  EXPECT_NEAR(s.body().velocity().y, 0.0f, 1e-5f) << "no custom gravity while overridden";
  EXPECT_NEAR(s.body().velocity().z, 0.0f, 1e-5f) << "no forward force while overridden";
}

}  // namespace
}  // namespace ShatterTest
