#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "samples/ShatterScene.h"

namespace ShatterTest {
using namespace Samples;
namespace {

// One debris cube's parts, found on a spawned copy.
struct Cube {
  explicit Cube(SceneObject& o)
      : object(&o),
        rb(o.GetComponent<RigidBody>()),
        collider(o.GetComponent<BoxCollider>()),
        gravity(o.GetComponent<CustomGravity>()),
        sensor(o.GetComponent<StartDestructSequenceOnTouchGround>()) {}
  Ref<SceneObject> object;
  Ref<RigidBody> rb;
  Ref<BoxCollider> collider;
  Ref<CustomGravity> gravity;
  Ref<StartDestructSequenceOnTouchGround> sensor;
  Vec3 position() const { return object->node().position(); }
};

DebrisTuning OneCubeTuning() {
  DebrisTuning t;
  t.maxCubeSize = {1, 1, 1};
  t.levitationDuration = 0.3f;
  t.minLevitationDistance = t.maxLevitationDistance = 1.0f;
  t.killTime = 1.0f;
  t.sinkingSpeed = {0, -0.5f, 0};
  return t;
}

// The player held at (0, 1.5, 0), one floating unit block at (0, 1.5, 5) ahead.
void HoldPlayerAtBlockHeight(ShatterScene& s) {
  s.player->rb->SetKinematic(true);
  s.player->node().SetPosition({0, 1.5f, 0});
}

struct OneCubeLane : ShatterScene {
  explicit OneCubeLane(const DebrisTuning& t = OneCubeTuning()) : ShatterScene(t) {
    Ground({0, 0, 20}, {20, 1, 60});
    HoldPlayerAtBlockHeight(*this);
    block = &Block("Block", {0, 1.5f, 5});
    Frames(1);
  }
  Cube Break(Vec3 landing) {
    Teleport(landing);
    return Cube(Groups().back()->GetChild(0)->sceneObject());
  }
  SceneObject* block = nullptr;
};

struct DriftCase {
  const char* name;
  Vec3 landing;
};

class DebrisLife : public ::testing::TestWithParam<DriftCase> {};

TEST_P(DebrisLife, DriftsAlongTheTeleportFallsSinksAndWaitsInItsPool) {
  OneCubeLane s;
  const Vec3 axis = (GetParam().landing - s.player->node().position()).Normalized();
  Cube cube = s.Break(GetParam().landing);
  const Vec3 origin = cube.position();
  EXPECT_NEAR(origin.y, 1.5f, 1e-5f);

  // Drift: held kinematic and weightless, then exactly one unit forward or back along the teleport.
  s.Frames(1);
  EXPECT_TRUE(cube.rb->isKinematic());
  EXPECT_FALSE(cube.gravity->isGravityOn());
  const int drift = s.FramesUntil([&] { return !cube.rb->isKinematic(); }, 100);
  EXPECT_EQ(drift, 16) << "15 frames of 0.02 s reach the curve's end, the end is seen one frame later";
  const Vec3 moved = cube.position() - origin;
  EXPECT_NEAR(moved.Length(), 1.0f, 1e-4f);
  EXPECT_NEAR(std::abs(Vec3::Dot(moved, axis)), 1.0f, 1e-4f) << "along the teleport, slant included";
  EXPECT_TRUE(cube.gravity->isGravityOn());

  // Fall, then the first ground contact: collider off, sinking speed, no gravity, one dust burst where it landed.
  const int fall = s.FramesUntil([&] { return !cube.collider->enabled(); }, 200);
  ASSERT_LT(fall, 200);
  EXPECT_NEAR(cube.position().y, 0.5f, 0.1f);
  EXPECT_NEAR(cube.rb->velocity().y, -0.5f, 1e-3f);
  EXPECT_FALSE(cube.gravity->isGravityOn());
  ASSERT_EQ(s.particles().childCount(), 1);
  EXPECT_NEAR(s.particles().GetChild(0)->position().z, cube.position().z, 0.1f);

  // Sink: through the ground, untouched, for the kill time; then back in the pool, reset.
  s.Frames(45);
  EXPECT_TRUE(cube.object->activeSelf());
  EXPECT_LT(cube.position().y, 0.1f) << "0.45 down at 0.5 a second";
  s.Frames(10);
  EXPECT_FALSE(cube.object->activeSelf());
  EXPECT_TRUE(cube.collider->enabled());
  EXPECT_FALSE(cube.gravity->isGravityOn());
  EXPECT_FALSE(cube.rb->isKinematic());
  EXPECT_EQ(s.disintegration->cubePool()->waitingCount(), 1u);

  // The next block is served by the same cube.
  Ref<SceneObject> next = &s.Block("Block", {0, 1.5f, 20});
  s.Frames(1);
  s.player->node().SetPosition({0, 1.5f, 15});
  Cube again = s.Break({0, 1.5f, 25});
  EXPECT_EQ(again.object, cube.object);
  EXPECT_TRUE(cube.object->activeSelf());
  EXPECT_FALSE(next) << "broken";
}

INSTANTIATE_TEST_SUITE_P(Teleports, DebrisLife,
                         ::testing::Values(DriftCase{"Level", {0, 1.5f, 10}}, DriftCase{"Rising", {0, 2.3f, 10}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DebrisLife, WithoutDriftTimeTheCubeFallsInTheFrameAfterItsSpawn) {
  DebrisTuning t = OneCubeTuning();
  t.levitationDuration = 0.0f;
  OneCubeLane s(t);
  Cube cube = s.Break({0, 1.5f, 10});
  const Vec3 origin = cube.position();
  s.Frames(1);
  EXPECT_FALSE(cube.rb->isKinematic());
  EXPECT_TRUE(cube.gravity->isGravityOn());
  EXPECT_EQ(cube.position(), origin);
}

Curve ManyKeys() {
  Curve c;
  for (float k : {0.0f, 0.2f, 0.4f, 0.5f, 0.7f, 0.9f, 1.0f}) {
    c.AddKey({k, k * k, 2 * k, 2 * k});
  }
  return c;
}

// The drift keeps the designer's curve frame by frame, eased or with more keys than the drift keeps in its routine.
TEST(DebrisLife, EveryFrameOfTheDriftIsOnItsCurve) {
  const std::pair<const char*, Curve> curves[] = {{"eased out", Curve{{{0, 0, 0, 2.2f}, {1, 1, 0, 0}}}},
                                                  {"many keys", ManyKeys()}};
  for (const auto& [name, curve] : curves) {
    SCOPED_TRACE(name);
    OneCubeLane s;
    s.cubeTemplate.root().GetComponent<HorizontalLevitate>()->levitationCurve = curve;
    Cube cube = s.Break({0, 1.5f, 10});
    const Vec3 origin = cube.position();
    const float duration = OneCubeTuning().levitationDuration;
    float t = 0.0f;
    for (int frame = 1; t < duration; ++frame) {
      s.Frames(1);
      t = std::min(t + Dt, duration);
      EXPECT_NEAR((cube.position() - origin).Length(), std::abs(curve.Evaluate(t / duration)), 1e-5f)
          << "frame " << frame;
    }
  }
}

// A drift enabled again while it runs (a routine outlives the disabling of its behaviour) starts a second drift
// beside the first: each keeps its own time and place, and each ends with its own OnAfterLevitate.
TEST(DebrisLife, ADriftEnabledAgainMidwayRunsBesideTheFirst) {
  OneCubeLane s;
  Cube cube = s.Break({0, 1.5f, 10});
  HorizontalLevitate& drift = *cube.object->GetComponent<HorizontalLevitate>();
  std::vector<int> ends;
  int frame = 0;
  struct EndCounter : Behaviour {
    void Ended() { ends->push_back(*frame); }
    std::vector<int>* ends = nullptr;
    int* frame = nullptr;
  };
  auto& counter = s.runtime.CreateObject("Counter").AddComponent<EndCounter>();
  counter.ends = &ends;
  counter.frame = &frame;
  drift.OnAfterLevitate.Subscribe<&EndCounter::Ended>(&counter);
  for (frame = 1; frame <= 5; ++frame) {
    s.Frames(1);
  }
  drift.SetEnabled(false);
  drift.SetEnabled(true);
  for (; frame <= 40; ++frame) {
    s.Frames(1);
  }
  EXPECT_EQ(ends, (std::vector<int>{17, 22})) << "each at the end of its own 0.3 s, as an undisturbed drift ends";
}

class TouchCounter : public Behaviour {
 public:
  void Touched() { ++touches; }
  int touches = 0;
};

// A cube across the seam of two ground slabs touches both in the same step.
struct SeamLanding : ShatterScene {
  SeamLanding() : ShatterScene(NoDrift()) {
    Ground({0, 0, 2.5f}, {10, 1, 5});
    Ground({0, 0, 7.5f}, {10, 1, 5});
    HoldPlayerAtBlockHeight(*this);
    Block("Block", {0, 1.5f, 5});
    Frames(1);
    Teleport({0, 1.5f, 10});
    cube = std::make_unique<Cube>(Groups().back()->GetChild(0)->sceneObject());
    counter = &runtime.CreateObject("Counter").AddComponent<TouchCounter>();
    cube->sensor->OnTouchGround.Subscribe<&TouchCounter::Touched>(counter);
  }
  static DebrisTuning NoDrift() {
    DebrisTuning t = OneCubeTuning();
    t.minLevitationDistance = t.maxLevitationDistance = 0.0f;
    return t;
  }
  std::unique_ptr<Cube> cube;
  TouchCounter* counter = nullptr;
};

TEST(DebrisLife, LandingOnTwoGroundCollidersAtOnceEndsItsLifeOnce) {
  SeamLanding s;
  s.Frames(150);
  EXPECT_EQ(s.counter->touches, 1);
  EXPECT_EQ(s.particles().childCount(), 1) << "one dust burst";
  EXPECT_FALSE(s.cube->object->activeSelf());
  EXPECT_EQ(s.disintegration->cubePool()->waitingCount(), 1u);
}

TEST(DebrisLife, ASecondGroundContactOfTheSameStepStartsNoSecondSink) {
  SeamLanding s;
  s.Frames(17);  // drifted and dynamic, still in the air
  ASSERT_TRUE(s.cube->collider->enabled());
  Contact touch;
  touch.collider = s.cube->collider;
  touch.other = s.runtime.FindObject("Ground")->GetComponent<BoxCollider>();
  const std::size_t routines = s.runtime.routines().runningCount();
  s.cube->sensor->OnContactBegin(touch);
  s.cube->sensor->OnContactBegin(touch);
  EXPECT_EQ(s.counter->touches, 1);
  EXPECT_EQ(s.runtime.routines().runningCount(), routines + 1) << "one sink routine";
  EXPECT_EQ(s.particles().childCount(), 1);
  s.Frames(60);
  EXPECT_EQ(s.disintegration->cubePool()->waitingCount(), 1u);
}

TEST(DebrisLife, OnlyTheGroundLayerStartsTheSinking) {
  OneCubeLane s;
  s.Block("Ledge", {0, 0.25f, 5}, {6, 0.5f, 6}, Quat::Identity(), 0);
  Cube cube = s.Break({0, 1.5f, 10});
  s.Frames(80);
  EXPECT_TRUE(cube.collider->enabled());
  EXPECT_TRUE(cube.gravity->isGravityOn());
  EXPECT_NEAR(cube.position().y, 1.0f, 0.1f) << "resting on the ledge";
  EXPECT_EQ(s.particles().childCount(), 0);
}

TEST(DebrisLife, EmptiedGroupNodesAndFinishedBurstsAreUsedAgain) {
  OneCubeLane s;
  s.Break({0, 1.5f, 10});
  s.Frames(120);
  ASSERT_EQ(s.disintegration->cubePool()->waitingCount(), 1u);
  // The waiting cube leaves the first group for the second, which empties the first for the third.
  for (float z : {20.0f, 30.0f}) {
    s.Block("Block", {0, 1.5f, z});
  }
  s.Frames(1);
  s.player->node().SetPosition({0, 1.5f, 15});
  s.Teleport({0, 1.5f, 35});
  EXPECT_EQ(s.Groups().size(), 2u);
  EXPECT_EQ(s.Groups()[0]->childCount(), 1);
  EXPECT_EQ(s.Groups()[1]->childCount(), 1);
  s.Frames(120);
  EXPECT_EQ(s.particles().childCount(), 2) << "the first cube's burst moved to its second landing";
}

}  // namespace
}  // namespace ShatterTest
