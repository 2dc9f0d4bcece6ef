/*
 * Puts small utility behaviours on objects built in code, advances the world by a counted number
 * of frames and checks the state of the object afterwards. The starting speed test assembles its
 * own runtime and physics world, while the others use ShatterScene. Each test, and each case
 * inside a loop, starts from a new scene, so nothing carries over.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Utilities/DisableAfterTime.h"
#include "game/Utilities/DisableRendererAtStart.h"
#include "game/Utilities/RotateContinuously.h"
#include "game/Utilities/SetStartingSpeed.h"
#include "game/Utilities/SleepRigidbodyOnStart.h"
#include "samples/ShatterScene.h"

namespace ShatterTest {
using namespace Samples;
namespace {

using namespace Ostwick::Utilities;

TEST(DisableAfterTime, WaitsGameTimeAndNeverAtScaleZero) {
  ShatterScene s;
  SceneObject& o = s.runtime.CreateObject("Flash");
  o.AddComponent<DisableAfterTime>().disableTime = 0.1f;
  s.runtime.clock().SetTimeScale(0.0f);
  s.Frames(200);
  EXPECT_TRUE(o.activeSelf()) << "time stands still";
  s.runtime.clock().SetTimeScale(0.5f);
  // A 0.02 s frame at scale 0.5 adds 0.01 s of game time, so 0.1 s takes 10 frames. The 200 frames
  // at scale zero must have added nothing to that wait.
  EXPECT_EQ(s.FramesUntil([&] { return !o.activeSelf(); }, 100), 10) << "0.1 s at half speed";
}

TEST(DisableRendererAtStart, HidesTheMeshAndKeepsTheObject) {
  ShatterScene s;
  SceneObject& o = s.Block("Invisible Wall", {0, 1, 5});
  auto& mesh = o.AddComponent<MeshRenderer>();
  o.AddComponent<DisableRendererAtStart>();
  s.Frames(1);
  EXPECT_FALSE(mesh.enabled());
  EXPECT_TRUE(o.activeSelf());
  // The collider stays on, so the wall still blocks while it is not drawn.
  EXPECT_TRUE(o.GetComponent<BoxCollider>()->enabled());
}

TEST(RotateContinuously, SpinsByItsOwnAngles) {
  struct Case {
    const char* what;
    Vec3 speed, axes;
    int steps;
    Vec3 expected;
  };
  const Case cases[] = {
      {"only about y", {90, 90, 90}, {0, 1, 0}, 1, {0, 90, 0}},
      {"x passes 90", {10, 0, 0}, {1, 0, 0}, 12, {120, 0, 0}},
      {"x round past a full turn", {30, 0, 0}, {1, 0, 0}, 13, {30, 0, 0}},
      {"a factor per axis", {10, 10, 0}, {0.5f, 2, 0}, 3, {15, 60, 0}},
  };
  // Each step adds speed times axis factor in degrees, with no time factor: 10 * 0.5 * 3 = 15 and
  // 10 * 2 * 3 = 60. The angles add up per axis, and 13 steps of 30 make 390, the same rotation as
  // 30.
  for (const Case& c : cases) {
    ShatterScene s;
    SceneObject& o = s.runtime.CreateObject("Coin");
    auto& spin = o.AddComponent<RotateContinuously>();
    spin.rotationSpeed = c.speed;
    spin.rotationAxes = c.axes;
    s.Frames(c.steps);
    EXPECT_LT(Quat::Angle(o.node().localRotation(), Quat::Euler(c.expected)), 1e-2f) << c.what;
  }
}

// Set on create, before the body is in the physics world (which takes it at the next step).
TEST(SetStartingSpeed, TheVelocitySurvivesTheBodyJoiningTheWorld) {
  for (const bool before : {true, false}) {
    Runtime runtime;
    PhysicsWorld world(runtime, Settings());
    RigidBody* rb = nullptr;
    SceneNode* shard = nullptr;
    runtime.LoadSceneNow([&](Runtime& r) {
      SceneObject& o = r.CreateObject("Shard");
      shard = &o.node();
      if (before) {
        o.AddComponent<SetStartingSpeed>().velocity = {0, 0, 6};
      }
      rb = &o.AddComponent<RigidBody>();
      rb->SetUseGravity(false);
      o.AddComponent<BoxCollider>();
      if (!before) {
        o.AddComponent<SetStartingSpeed>().velocity = {0, 0, 6};
      }
    });
    for (int i = 0; i < 5; ++i) {
      runtime.Tick(Dt);
    }
    EXPECT_NEAR(rb->velocity().z, 6.0f, 1e-4f) << (before ? "set before the body" : "set after it");
    // Five steps of 0.02 s at speed 6 cover 0.6, so the velocity must act from the first step; one
    // lost step would leave 0.48.
    EXPECT_NEAR(shard->position().z, 0.6f, 1e-4f);
  }
}

TEST(SleepRigidbodyOnStart, KinematicOnEveryActivation) {
  ShatterScene s;
  SceneObject& o = s.runtime.CreateObject("Held");
  auto& rb = o.AddComponent<RigidBody>();
  o.AddComponent<BoxCollider>();
  o.AddComponent<SleepRigidbodyOnStart>();
  s.Frames(1);
  EXPECT_TRUE(rb.isKinematic());
  // Undone by hand, then switched off and on: a setting made only at the first start would leave
  // the body non-kinematic at the end.
  rb.SetKinematic(false);
  o.SetActive(false);
  s.Frames(1);
  o.SetActive(true);
  s.Frames(1);
  EXPECT_TRUE(rb.isKinematic());
}

}  // namespace
}  // namespace ShatterTest
