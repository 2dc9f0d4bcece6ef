#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "samples/ShatterScene.h"

namespace ShatterTest {
using namespace Samples;
namespace {

// A free box high above everything, falling under the game's gravity only.
RigidBody& FallingBox(ShatterScene& s, float x, float mass, CustomGravity** gravity) {
  SceneObject& o = s.runtime.CreateObject("Box");
  o.node().SetPosition({x, 50.0f, 0.0f});
  RigidBody& rb = o.AddComponent<RigidBody>();
  rb.SetMass(mass);
  o.AddComponent<BoxCollider>();
  *gravity = &o.AddComponent<CustomGravity>();
  return rb;
}

struct GravityCase {
  const char* name;
  bool isGravityOn;
  bool overridden;
  bool useGlobalScale;
  float ownScale;
  float globalScale;
  float expectedFactor;  // of the world's gravity per second
};

class CustomGravityCases : public ::testing::TestWithParam<GravityCase> {};

TEST_P(CustomGravityCases, AcceleratesByTheScaleInForce) {
  const GravityCase& c = GetParam();
  ShatterScene s;
  s.game->gravityScale = c.globalScale;
  CustomGravity* gravity = nullptr;
  RigidBody& rb = FallingBox(s, 20.0f, 1.0f, &gravity);
  gravity->useGlobalScale = c.useGlobalScale;
  gravity->gravityScale = c.ownScale;
  s.Frames(1);
  rb.SetVelocity({0.0f, 0.0f, 3.0f});
  gravity->SetGravityOn(c.isGravityOn);
  s.player->SetMovementOverriden(c.overridden);
  const auto before = s.runtime.stats().fixedSteps;
  s.Frames(10);
  const float seconds = static_cast<float>(s.runtime.stats().fixedSteps - before) * Dt;
  EXPECT_FALSE(rb.useGravity()) << "the engine's own gravity stays off";
  EXPECT_NEAR(rb.velocity().y, -9.81f * c.expectedFactor * seconds, 1e-3f);
  EXPECT_NEAR(rb.velocity().z, 3.0f, 1e-4f) << "only the vertical speed changes";
}

INSTANTIATE_TEST_SUITE_P(Cases, CustomGravityCases,
                         ::testing::Values(GravityCase{"GlobalScale", true, false, true, 0.0f, 1.0f, 1.0f},
                                           GravityCase{"DoubleGlobalScale", true, false, true, 0.0f, 2.0f, 2.0f},
                                           GravityCase{"Switched off", false, false, true, 0.0f, 1.0f, 0.0f},
                                           GravityCase{"MovementOverridden", true, true, true, 0.0f, 1.0f, 0.0f},
                                           GravityCase{"OwnScaleZero", true, false, false, 0.0f, 1.0f, 0.0f},
                                           GravityCase{"NegativeOwnScale", true, false, false, -1.0f, 1.0f, -1.0f}),
                         [](const auto& param) {
                           std::string n = param.param.name;
                           std::erase(n, ' ');
                           return n;
                         });

// A body lying still under its own gravity once stayed awake for good (the force woke it every step), so a lane
// strewn with resting bodies kept them all in the simulation.
TEST(CustomGravity, ABodyAtRestFallsAsleepAndATouchWakesIt) {
  ShatterScene s;
  s.Ground({20, -0.5f, 0}, {4, 1, 4});
  SceneObject& o = s.runtime.CreateObject("Bead");
  o.node().SetPosition({20, 0.5f, 0});
  RigidBody& rb = o.AddComponent<RigidBody>();
  o.AddComponent<BoxCollider>();
  o.AddComponent<CustomGravity>();
  EXPECT_LT(s.FramesUntil([&] { return rb.IsSleeping(); }, 300), 300) << "asleep within a few seconds";
  s.Frames(50);
  EXPECT_TRUE(rb.IsSleeping()) << "its gravity leaves it asleep";
  rb.SetVelocity({0, 2, 0});
  s.Frames(15);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_LT(rb.velocity().y, 0.0f) << "awake, it falls again";
}

// A body without gravity is left out of the fixed steps; switching gravity on again must bring it back, also after
// its object was deactivated and activated in between (a debris cube's pool round trip).
TEST(CustomGravity, GravitySwitchedOffForAWhileAppliesAgainOnceSwitchedOn) {
  ShatterScene s;
  CustomGravity* gravity = nullptr;
  RigidBody& rb = FallingBox(s, 20.0f, 1.0f, &gravity);
  gravity->SetGravityOn(false);
  s.Frames(5);
  EXPECT_FLOAT_EQ(rb.velocity().y, 0.0f);
  rb.sceneObject().SetActive(false);
  rb.sceneObject().SetActive(true);
  s.Frames(5);
  EXPECT_FLOAT_EQ(rb.velocity().y, 0.0f) << "still off after the round trip";
  gravity->SetGravityOn(true);
  gravity->SetGravityOn(true);
  const auto before = s.runtime.stats().fixedSteps;
  s.Frames(10);
  const float seconds = static_cast<float>(s.runtime.stats().fixedSteps - before) * Dt;
  EXPECT_NEAR(rb.velocity().y, -9.81f * seconds, 1e-3f) << "applied once per step, from the next step on";
}

// The body carries the gravity in force, so every change of what decides it must reach the body, from the next step
// on: the player's override (which pauses every body), the component's own switch and scale, the component being
// disabled or destroyed, and the world's gravity vector.
TEST(CustomGravity, EveryChangeOfTheGravityInForceActsFromTheNextStep) {
  ShatterScene s;
  CustomGravity* gravity = nullptr;
  RigidBody& rb = FallingBox(s, 20.0f, 1.0f, &gravity);
  s.Frames(1);
  struct Phase {
    const char* what;
    std::function<void()> change;
    float factor;  // of the original world gravity
  };
  const Phase phases[] = {
      {"falling", [] {}, 1.0f},
      {"overridden", [&] { s.player->SetMovementOverriden(true); }, 0.0f},
      {"no longer overridden", [&] { s.player->SetMovementOverriden(false); }, 1.0f},
      {"component disabled", [&] { gravity->SetEnabled(false); }, 0.0f},
      {"switched off while disabled", [&] { gravity->SetGravityOn(false); }, 0.0f},
      {"enabled, still off", [&] { gravity->SetEnabled(true); }, 0.0f},
      {"switched on", [&] { gravity->SetGravityOn(true); }, 1.0f},
      {"world gravity doubled",
       [&] {
         s.world.SetGravity({0.0f, -19.62f, 0.0f});
       },
       2.0f},
      {"world gravity back, own scale a half",
       [&] {
         s.world.SetGravity({0.0f, -9.81f, 0.0f});
         gravity->SetScale(0.5f);
       },
       0.5f},
      {"overridden while the object is away",
       [&] {
         rb.sceneObject().SetActive(false);
         s.player->SetMovementOverriden(true);
         rb.sceneObject().SetActive(true);
       },
       0.0f},
      {"override ends", [&] { s.player->SetMovementOverriden(false); }, 0.5f},
      {"component destroyed", [&] { s.runtime.Destroy(*gravity); }, 0.0f},
  };
  for (const Phase& p : phases) {
    p.change();
    if (std::string(p.what) == "component destroyed") {
      s.Frames(1);  // gone at the end of that frame
    }
    const float vy = rb.velocity().y;
    const auto before = s.runtime.stats().fixedSteps;
    s.Frames(8);
    const float seconds = static_cast<float>(s.runtime.stats().fixedSteps - before) * Dt;
    EXPECT_NEAR(rb.velocity().y - vy, -9.81f * p.factor * seconds, 1e-3f) << p.what;
  }
}

TEST(CustomGravity, BodiesOfDifferentMassFallAlike) {
  ShatterScene s;
  CustomGravity* g = nullptr;
  RigidBody& light = FallingBox(s, 20.0f, 0.5f, &g);
  RigidBody& heavy = FallingBox(s, 25.0f, 40.0f, &g);
  s.Frames(30);
  EXPECT_LT(light.velocity().y, -1.0f);
  EXPECT_FLOAT_EQ(light.velocity().y, heavy.velocity().y);
  EXPECT_FLOAT_EQ(light.position().y, heavy.position().y);
}

TEST(CustomGravity, TheGlobalScaleIsSampledOnlyWhenSetScaleRuns) {
  ShatterScene s;
  CustomGravity* gravity = nullptr;
  FallingBox(s, 20.0f, 1.0f, &gravity);
  s.Frames(1);
  s.game->gravityScale = 3.0f;
  EXPECT_FLOAT_EQ(gravity->currentGravityScale(), 1.0f);
  gravity->SetScale();
  EXPECT_FLOAT_EQ(gravity->currentGravityScale(), 3.0f);
}

}  // namespace
}  // namespace ShatterTest
