/*
 * Tests the fan obstacle and the ground collider in small scenes built in code. For the fan, the
 * player teleports along a line, and the blocks marked for destruction and the debris cubes show
 * which parts broke; a parameterized test measures its turning per second of game time. For the
 * collider, a grid of ground blocks is laid and one frame is run before the computed size is read.
 * Fans are made by one helper, so the positions in the tests follow from its block layout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/Obstacles/CalculateGroundCollider.h"
#include "game/Obstacles/FanObject.h"
#include "game/Obstacles/KillFanArmsOnCenterDie.h"
#include "samples/ShatterScene.h"

namespace ShatterTest {
using namespace Samples;
namespace {

using Ostwick::Obstacles::CalculateGroundCollider;
using Ostwick::Obstacles::FanObject;
using Ostwick::Obstacles::KillFanArmsOnCenterDie;

// Plain pointers to objects made in the scene's runtime. They don't notice a destroyed object, so
// a test that removes a part keeps a Ref to it as well.
struct Fan {
  SceneObject* root;
  SceneObject* center;
  SceneObject* armLeft;
  SceneObject* armRight;
};

// A fan turning about its centre block, an arm of 2 units on each side; its blocks are obstacles.
Fan MakeFan(ShatterScene& s, const std::string& name, Vec3 position, float rotationSpeed) {
  SceneObject& root = s.runtime.CreateObject(name);
  root.node().SetPosition(position);
  root.AddComponent<RigidBody>().SetKinematic(true);
  // Adds one block under the root, with its width along x. The centre covers x from -0.5 to 0.5
  // and the right arm, 2 wide at 1.5, covers 0.5 to 2.5, so the blocks touch without overlapping.
  auto part = [&](const char* partName, float x, float width) -> SceneObject& {
    SceneObject& o = s.runtime.CreateObject(name + partName, &root.node());
    o.SetLayer(Layer::Obstacle);
    o.node().SetLocal({x, 0, 0}, Quat::Identity(), {width, 1, 1});
    o.AddComponent<BoxCollider>();
    return o;
  };
  Fan fan{&root, &part("Center", 0, 1), &part("ArmLeft", -1.5f, 2), &part("ArmRight", 1.5f, 2)};
  root.AddComponent<FanObject>().rotationSpeed = rotationSpeed;
  auto& kill = root.AddComponent<KillFanArmsOnCenterDie>();
  kill.fanCenters = {fan.center};
  kill.fanArms = {fan.armLeft, fan.armRight};
  return fan;
}

// Sums the cubes over the debris groups.
int DebrisCount(const ShatterScene& s) {
  int n = 0;
  for (const SceneNode* group : s.Groups()) {
    n += group->childCount();
  }
  return n;
}

// Names the parts marked for destruction, in the order given and separated by spaces, or gives an
// empty string if there are none. It reads the objects themselves, so it has to be called while
// they still exist, before later frames remove them.
std::string Broken(std::initializer_list<SceneObject*> parts) {
  std::string out;
  for (SceneObject* p : parts) {
    if (p->destroyRequested()) {
      out += (out.empty() ? "" : " ") + p->name();
    }
  }
  return out;
}

TEST(KillFanArmsOnCenterDie, ThroughTheCentreTheWholeFanBreaksIntoOneSetOfCubes) {
  ShatterScene s;
  Fan fan = MakeFan(s, "Fan", {0, 0.5f, 5}, 0);
  // Its left arm ends at x = 8 - 2.5 = 5.5, well beside the path through x = 0, so it shows that
  // the break stays within one fan.
  Fan other = MakeFan(s, "Other", {8, 0.5f, 5}, 0);
  s.Frames(1);
  s.teleport->TeleportTo({0, 0.5f, 10});
  EXPECT_EQ(Broken({fan.center, fan.armLeft, fan.armRight}), "FanCenter FanArmLeft FanArmRight");
  EXPECT_EQ(Broken({other.center, other.armLeft, other.armRight}), "");
  EXPECT_EQ(s.Groups().size(), 3u);
  // A unit block gives 8 cubes and an arm of twice its width gives 16, so 40 in total. A centre
  // broken twice would add another 8.
  EXPECT_EQ(DebrisCount(s), 8 + 16 + 16) << "the centre is in the teleport's list too, and breaks once";
}

TEST(KillFanArmsOnCenterDie, ThroughAnArmOnlyThatArmBreaks) {
  ShatterScene s;
  // With the root at x = -1.5 the right arm is centred on x = 0 and covers -1 to 1, while the
  // centre block ends at -1. The path therefore meets the arm but not the centre.
  Fan fan = MakeFan(s, "Fan", {-1.5f, 0.5f, 5}, 0);
  s.Frames(1);
  s.teleport->TeleportTo({0, 0.5f, 10});
  EXPECT_EQ(Broken({fan.center, fan.armLeft, fan.armRight}), "FanArmRight");
}

TEST(KillFanArmsOnCenterDie, ArmsAlreadyGoneAreSkipped) {
  ShatterScene s;
  Fan fan = MakeFan(s, "Fan", {0, 0.5f, 5}, 0);
  Ref<SceneObject> left(fan.armLeft);
  s.Frames(1);
  // The component's arm list was filled before this, so it still has an entry for the destroyed
  // arm when the centre breaks.
  s.runtime.Destroy(*fan.armLeft);
  s.Frames(1);
  ASSERT_FALSE(left);
  LogRecorder log;
  s.teleport->TeleportTo({0, 0.5f, 10});
  // The left arm is left out because its plain pointer no longer refers to a live object.
  EXPECT_EQ(Broken({fan.center, fan.armRight}), "FanCenter FanArmRight");
  EXPECT_EQ(DebrisCount(s), 8 + 16);
  for (const auto& line : log.lines()) {
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
}

struct TurnCase {
  const char* name;
  float rotationSpeed;
  float fixedDelta;
  float expectedY;
};

class FanTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(FanTurns, ByItsSpeedPerSecondOfGameTimeAndUpright) {
  const TurnCase& c = GetParam();
  ShatterScene s;
  Fan fan = MakeFan(s, "Fan", {0, 3, 20}, c.rotationSpeed);
  // Starts tilted, so the checks on x and z show that turning also sets the fan upright.
  fan.root->node().SetEulerAngles({10, 0, 5});
  s.runtime.clock().SetFixedDeltaTime(c.fixedDelta);
  const auto before = s.runtime.stats().fixedSteps;
  s.Frames(50);
  // The time is taken from the steps that really ran, because 50 frames may give a step more or
  // fewer than expected. The expected angle is scaled by it.
  const float seconds = static_cast<float>(s.runtime.stats().fixedSteps - before) * c.fixedDelta;
  ASSERT_NEAR(seconds, 1.0f, c.fixedDelta + 1e-4f);
  const Vec3 euler = fan.root->node().eulerAngles();
  // Adding 360 before the remainder brings backward turns into the range of the Euler angles: -90
  // over one second becomes 270, while 90 stays 90.
  EXPECT_NEAR(euler.y, std::fmod(c.expectedY * seconds + 360.0f, 360.0f), 0.01f);
  // Maps the angle to the range around zero, so that 359.9999 counts as -0.0001 and passes.
  EXPECT_NEAR(std::fmod(euler.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
  EXPECT_NEAR(std::fmod(euler.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FanTurns,
                         ::testing::Values(TurnCase{"At50Steps", 90, 0.02f, 90}, TurnCase{"At100Steps", 90, 0.01f, 90},
                                           TurnCase{"At20Steps", 90, 0.05f, 90},
                                           TurnCase{"Backwards", -90, 0.02f, -90}),
                         [](const auto& param) { return std::string(param.param.name); });

struct GroundCase {
  const char* name;
  Vec3 start;
  Vec3 size;
  const char* logLine;
};

class GroundCollider : public ::testing::TestWithParam<GroundCase> {};

// A ground of 5 x 3 unit blocks with its corner block (smallest x and z) at the origin.
TEST_P(GroundCollider, SpansTheGroundBlocksFoundAlongXThenZ) {
  ShatterScene s;
  for (int x = 0; x < 5; ++x) {
    for (int z = 0; z < 3; ++z) {
      s.Block("GroundBlock", {static_cast<float>(x), -0.5f, static_cast<float>(z)}, Vec3::One(), Quat::Identity(),
              Layer::Ground);
    }
  }
  SceneObject& o = s.runtime.CreateObject("GroundCollider");
  o.node().SetPosition(GetParam().start);
  auto& box = o.AddComponent<BoxCollider>();
  // The fields are filled in after the component is added, so the calculation has to wait for the
  // frame below.
  auto& calculate = o.AddComponent<CalculateGroundCollider>();
  calculate.groundCubeSize = 1.0f;
  calculate.groundMask = LayerBits::Of(Layer::Ground);
  calculate.yPosition = 1.0f;
  LogRecorder log;
  s.Frames(1);
  EXPECT_EQ(box.size(), GetParam().size);
  EXPECT_TRUE(log.Contains(GetParam().logLine));
}

INSTANTIATE_TEST_SUITE_P(Starts, GroundCollider,
                         ::testing::Values(GroundCase{"AtTheCorner", {0, 0, 0}, {6, 4, 1}, "6, 4"},
                                           GroundCase{"OffTheGround", {-1, 0, 0}, {1, 1, 1}, "1, 1"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ShatterTest
