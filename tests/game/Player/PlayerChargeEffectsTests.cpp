/*
 * Tests how the player's look reacts to a charge: it rises, trembles and spins faster while a
 * scripted finger is down, and goes back to rest after the release. The shared scene stacks three
 * nodes under the player, one for each effect, and slows game time during the charge, so many
 * expected values depend on whether an effect runs in real or in slowed time. Two further tests
 * need no charge: the plain rotation, counted in fixed steps, and the ring of small spheres. They
 * build a bare runtime of their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ObjectTemplate.h"
#include "game/Player/Effects/AscendOnCharge.h"
#include "game/Player/Effects/CreateMinispheres.h"
#include "game/Player/Effects/RotateFasterOnCharge.h"
#include "game/Player/Effects/ShakeOnCharge.h"
#include "game/Player/RotationEffect.h"
#include "game/TeleportSystem/TeleportTestSupport.h"
#include "game/TeleportSystem/Teleportation/SlowdownTime.h"
#include "game/support/ChargeLookScene.h"

namespace ChargeLook {
namespace {

using Ostwick::Player::RotationEffect;
using Ostwick::Player::Effects::AscendOnCharge;
using Ostwick::Player::Effects::CreateMinispheres;
using Ostwick::Player::Effects::RotateFasterOnCharge;
using Ostwick::Player::Effects::ShakeOnCharge;

// The charge-look lane with the player's look under it (Look/Shake/Body) and a finger to charge with.
struct EffectsScene : ChargeLookScene {
  // The base class is built first, so its runtime exists when the finger takes it. The pointers
  // are filled in by the body, after their null defaults have been applied.
  EffectsScene() : finger(runtime, Dt) {
    Load([this](ChargeLookScene& s, Runtime& r) {
      // Look, Shake and Body are nested so that rise, tremble and spin each write to a node of
      // their own. On a shared node one effect would overwrite the local position set by another.
      look = &r.CreateObject("Look", &s.player->node()).node();
      shake = &r.CreateObject("Shake", look).node();
      body = &r.CreateObject("Body", shake).node();
      ascend = &s.player->AddComponent<AscendOnCharge>();
      ascend->ascendObject = look;
      ascend->ascendTime = 0.2f;
      ascend->ascendY = 0.4f;
      // A straight curve makes the height proportional to the time, which lets the tests work out
      // a partly finished rise.
      ascend->ascendCurve = Curve::Linear(0, 0, 1, 1);
      shaker = &shake->sceneObject().AddComponent<ShakeOnCharge>();
      shaker->shakeObject = shake;
      shaker->shakeMagnitude = 0.1f;
      spin = &body->sceneObject().AddComponent<RotationEffect>();
      spin->rotationSpeed = {0, 5, 0};
      faster = &body->sceneObject().AddComponent<RotateFasterOnCharge>();
      faster->rotationSpeedMultiplier = 10.0f;
      faster->decreaseTime = 0.5f;
      s.managerObject->AddComponent<Ostwick::TeleportSystem::Teleportation::SlowdownTime>().slowdownFactor = 0.1f;
    });
    // One frame runs before the test starts the finger script, so the components are up when the
    // charge begins.
    Frames(1);
  }
  bool gravityOn() const { return PlayerMovement::I->customGravity->isGravityOn(); }

  SceneNode* look = nullptr;
  SceneNode* shake = nullptr;
  SceneNode* body = nullptr;
  AscendOnCharge* ascend = nullptr;
  ShakeOnCharge* shaker = nullptr;
  RotationEffect* spin = nullptr;
  RotateFasterOnCharge* faster = nullptr;
  TeleportTest::FingerScript finger;
};

TEST(AscendOnCharge, RisesInRealTimeWithGravityOffAndSettlesBackAfterTheRelease) {
  EffectsScene s;
  s.finger.Down({540, 500});
  EXPECT_FALSE(s.gravityOn());
  s.finger.Hold(15);  // 0.3 s of real time at a time scale of 0.1
  EXPECT_NEAR(s.look->localPosition().y, 0.4f, 1e-5f) << "the rise keeps its real-time pace in slow motion";
  s.finger.Up();
  EXPECT_TRUE(s.gravityOn());
  // The way back takes place in normal time, and 15 frames of 0.02 s are longer than the 0.2 s set
  // for the rise.
  s.finger.Hold(15);
  EXPECT_NEAR(s.look->localPosition().y, 0.0f, 1e-5f) << "a visual child comes back to rest";
  EXPECT_EQ(s.player->node().position().y, 0.5f) << "the body itself never moved";
}

TEST(AscendOnCharge, AReleaseBeforeTheRiseEndsStopsItWhereItIs) {
  EffectsScene s;
  s.finger.Down({540, 500});
  // The frame of the press counts as well, so 0.08 s have passed and the height is 0.4 * 0.08 /
  // 0.2 = 0.16.
  s.finger.Hold(3);  // 4 frames of 0.02 s of the 0.2 s rise
  const float reached = s.look->localPosition().y;
  EXPECT_NEAR(reached, 0.4f * 4 * Dt / 0.2f, 1e-5f);
  s.finger.Up();
  EXPECT_TRUE(s.gravityOn());
  // Unlike after a finished rise, the look is expected to stay at the height it had at the
  // release.
  EXPECT_FLOAT_EQ(s.look->localPosition().y, reached);
}

class SeventyTwoSteps : public ::testing::TestWithParam<float> {};

// Per fixed step, not per second: slow motion takes the same 72 steps (it only makes them shorter).
TEST_P(SeventyTwoSteps, OfFiveDegreesBringTheSpinBackToZero) {
  const float scale = GetParam();
  Runtime runtime;
  RotationEffect* spin = nullptr;
  runtime.LoadSceneNow([&](Runtime& r) {
    spin = &r.CreateObject("Spin").AddComponent<RotationEffect>();
    spin->rotationSpeed = {0, 5, 0};
  });
  runtime.clock().SetTimeScale(scale);
  // The step shrinks with the time scale, so a tick covers about one step at either scale: at 0.1
  // both the scaled frame and the step are 0.002 s.
  runtime.clock().SetFixedDeltaTime(scale * Dt);
  float turned = 0.0f;
  // Counts steps, not ticks, so rounding in the clock can't change the angle. The check after the
  // loop makes sure that no tick ran past 72.
  while (runtime.stats().fixedSteps < 72) {
    runtime.Tick(Dt);
    if (runtime.stats().fixedSteps == 36) {
      // Halfway, 36 * 5 = 180 degrees. Without this check a spin that didn't move at all would
      // also end at zero.
      turned = spin->rotation().y;
    }
  }
  EXPECT_EQ(runtime.stats().fixedSteps, 72u);
  EXPECT_NEAR(turned, 180.0f, 1e-3f);
  EXPECT_NEAR(spin->rotation().y, 0.0f, 1e-3f);
  EXPECT_NEAR(Quat::Angle(spin->node().rotation(), Quat::Identity()), 0.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SeventyTwoSteps, ::testing::Values(1.0f, 0.1f));

TEST(RotateFasterOnCharge, SpinsWithTheEnergyAndFadesFromTheFullMultiplierToTheDefault) {
  EffectsScene s;
  s.energy->energy = 0.5f;
  s.finger.Down({540, 500});
  s.finger.Hold(1);
  // The multiplier is weighted by the energy and added to the default speed: 5 + 10 * 0.5 = 10.
  EXPECT_EQ(s.spin->rotationSpeed, (Vec3{0, 10, 0}));
  s.finger.Up();
  s.finger.Hold(1);
  // The fade starts in the release frame, still slowed (0.002 s), then runs in normal time (0.02 s), from the full
  // multiplier, not from the energy of 0.5.
  EXPECT_NEAR(s.spin->rotationSpeed.y, 5.0f + 10.0f * (0.5f - 0.1f * Dt - Dt) / 0.5f, 1e-4f);
  // 30 frames are 0.6 s, longer than the fade of 0.5 s, so the speed must be back at exactly the
  // default.
  s.finger.Hold(30);
  EXPECT_EQ(s.spin->rotationSpeed, (Vec3{0, 5, 0}));
}

TEST(RotateFasterOnCharge, AChargeStartingDuringTheFadeStopsItAndFollowsTheNewCharge) {
  EffectsScene s;
  s.energy->energy = 1.0f;
  s.finger.Down({540, 500});
  s.finger.Hold(1);
  s.finger.Up();
  // Four frames into the fade, counting the release, so the speed is still well above 5 when the
  // next charge begins.
  s.finger.Hold(3);
  s.energy->energy = 0.2f;
  s.finger.Down({540, 500});
  const float atStart = s.spin->rotationSpeed.y;
  EXPECT_GT(atStart, 5.0f) << "the charge start itself does not change the speed";
  s.finger.Hold(3);
  // 5 + 10 * 0.2 = 7. A fade still running would go on changing this value.
  EXPECT_FLOAT_EQ(s.spin->rotationSpeed.y, 7.0f) << "the new charge's energy, not the fade";
}

TEST(RotateFasterOnCharge, WithNoFadeTimeDropsBackToTheDefaultAtOnce) {
  EffectsScene s;
  // With no fade time, the default has to be back by the end of the release itself, so no further
  // frame is run before the check.
  s.faster->decreaseTime = 0.0f;
  s.energy->energy = 1.0f;
  s.finger.Down({540, 500});
  s.finger.Hold(1);
  s.finger.Up();
  EXPECT_EQ(s.spin->rotationSpeed, (Vec3{0, 5, 0}));
}

struct ShakeCase {
  bool relativeToEnergy;
  float energy;
  float expectedMagnitude;  // of the largest offset component bound
};

class Shake : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(Shake, TremblesWithinTheMagnitudeAndRestsAtTheRelease) {
  const ShakeCase& c = GetParam();
  EffectsScene s;
  s.shaker->relativeToEnergy = c.relativeToEnergy;
  s.energy->energy = c.energy;
  s.finger.Down({540, 500});
  float largest = 0.0f;
  // Takes the largest offset over 30 frames, since a single frame may happen to lie close to the
  // centre.
  for (int i = 0; i < 30; ++i) {
    s.finger.Hold(1);
    const Vec3 p = s.shake->localPosition();
    largest = std::max({largest, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
  }
  EXPECT_LE(largest, c.expectedMagnitude + 1e-6f);
  // The lower bound proves that the node really trembles. For an expected magnitude of 0 the two
  // bounds together demand that it stays still.
  EXPECT_GE(largest, c.expectedMagnitude * 0.5f);
  s.finger.Up();
  EXPECT_EQ(s.shake->localPosition(), Vec3::Zero());
}

// Relative to the energy, the magnitude of 0.1 is scaled by it, so 0.5 gives 0.05. Otherwise the
// full 0.1 applies even with no energy.
INSTANTIATE_TEST_SUITE_P(Flags, Shake,
                         ::testing::Values(ShakeCase{true, 0.0f, 0.0f}, ShakeCase{true, 0.5f, 0.05f},
                                           ShakeCase{false, 0.0f, 0.1f}, ShakeCase{false, 0.5f, 0.1f}));

TEST(CreateMinispheres, PlacesARingOfChildrenTheFirstAheadAlongZ) {
  Runtime runtime;
  ObjectTemplate sphere("Minisphere");
  SceneObject* ring = nullptr;
  runtime.LoadSceneNow([&](Runtime& r) {
    ring = &r.CreateObject("Ring");
    ring->node().SetPosition({1, 2, 3});
    auto& create = ring->AddComponent<CreateMinispheres>();
    create.minisphereTemplate = &sphere;
    create.amount = 4;
    create.distance = 2.0f;
  });
  runtime.Tick(Dt);
  const auto children = ring->node().children();
  ASSERT_EQ(children.size(), 4u);
  // Four spheres are 90 degrees apart at distance 2 from the centre (1, 2, 3). Angle 0 adds 2 to z
  // and 90 degrees adds 2 to x, and y stays at the height of the ring.
  const Vec3 expected[] = {{1, 2, 5}, {3, 2, 3}, {1, 2, 1}, {-1, 2, 3}};  // 0, 90, 180 and 270 degrees
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_LT(Vec3::Distance(children[i]->position(), expected[i]), 1e-5f) << i;
    // The spheres are placed around the ring but not turned with it.
    EXPECT_EQ(children[i]->rotation(), Quat::Identity());
  }
}

}  // namespace
}  // namespace ChargeLook
