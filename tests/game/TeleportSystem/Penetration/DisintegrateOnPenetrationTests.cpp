/*
 * Breaks box obstacles in a ShatterScene and checks the debris cubes that replace them. The
 * parameterized test compares each cube of a grid with a position and size worked out from the
 * case. The separate tests cover an empty list, an obstacle reported more than once, the reuse of
 * empty group nodes and a pool filled in advance. They share one pattern: blocks are made, a frame
 * runs, Penetrate takes the obstacles, and the group nodes are inspected in the same frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Vec3i.h"
#include "game/TeleportSystem/Penetration/CreatePoolObjectsOnStart.h"
#include "game/TeleportSystem/Penetration/DisintegrationScale.h"
#include "samples/ShatterScene.h"

namespace ShatterTest {
using namespace Samples;
namespace {

// Compares per component with an absolute tolerance, since the positions come out of a rotation
// and float divisions. EXPECT rather than ASSERT lets one failure show all the components that
// differ.
void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The first fields are the input. counts and cubeSize are the expected result per axis, written
// out by hand so that the test does not repeat the calculation it checks.
struct GridCase {
  const char* name;
  Vec3 scale;
  Vec3 maxCubeSize;
  float rotationY;
  float yPosAddition;
  bool useCustomScale;
  Vec3 customScale;
  Vec3i counts;
  Vec3 cubeSize;
};

class DisintegrationGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(DisintegrationGrid, FillsTheObstacleWithEqualCubesTurnedWithIt) {
  const GridCase& c = GetParam();
  DebrisTuning tuning;
  tuning.maxCubeSize = c.maxCubeSize;
  tuning.yPosAddition = c.yPosAddition;
  ShatterScene s(tuning);
  const Vec3 p{1.0f, 2.0f, 5.0f};
  const Quat rotation = Quat::Euler(0.0f, c.rotationY, 0.0f);
  SceneObject& block = s.Block("Block", p, c.scale, rotation);
  if (c.useCustomScale) {
    auto& custom = block.AddComponent<DisintegrationScale>();
    custom.useDefaultScale = false;
    custom.customScale = c.customScale;
  }
  s.Frames(1);
  s.disintegration->Penetrate({&block});

  EXPECT_TRUE(block.destroyRequested());
  ASSERT_EQ(s.Groups().size(), 1u) << "one group node, also for an obstacle without cubes";
  const SceneNode& group = *s.Groups().front();
  EXPECT_EQ(group.sceneObject().name(), "RotationParent");
  ExpectNear(group.position(), p, "group at the obstacle's centre");
  ASSERT_EQ(group.childCount(), c.counts.x * c.counts.y * c.counts.z);
  // With a custom scale the grid follows that size alone. The CustomScale case has a unit block
  // but expects a grid 2 by 1 by 0.5, which gives 4, 2 and 1 cubes.
  const Vec3 size = c.useCustomScale ? c.customScale : c.scale;
  // The children are expected in creation order with z running fastest, so cube (i, j, k) is child
  // (i * counts.y + j) * counts.z + k. A change in the order of filling fails here even if the
  // same cubes exist.
  int index = 0;
  for (int i = 0; i < c.counts.x; ++i) {
    for (int j = 0; j < c.counts.y; ++j) {
      for (int k = 0; k < c.counts.z; ++k) {
        const SceneNode& cube = *group.GetChild(index++);
        // Centre of the cube relative to the obstacle's centre: start at the low face and go half
        // a cube further than i whole cubes. In the Example case x is -0.6 + 0.4 * 0.5 = -0.4 for
        // the first cube, then 0 and 0.4.
        const Vec3 offset{-size.x * 0.5f + c.cubeSize.x * (static_cast<float>(i) + 0.5f),
                          -size.y * 0.5f + c.cubeSize.y * (static_cast<float>(j) + 0.5f) + c.yPosAddition,
                          -size.z * 0.5f + c.cubeSize.z * (static_cast<float>(k) + 0.5f)};
        const std::string what = "cube " + std::to_string(i) + "," + std::to_string(j) + "," + std::to_string(k);
        // The offset turns with the obstacle. In RotatedQuarterTurn the four cubes along the
        // block's local x therefore lie along world z, while yPosAddition stays vertical because
        // the turn is about y.
        ExpectNear(cube.position(), p + rotation * offset, what);
        ExpectNear(cube.localScale(), c.cubeSize, what);
        EXPECT_TRUE(cube.sceneObject().activeSelf());
      }
    }
  }
}

constexpr Vec3 Half{0.5f, 0.5f, 0.5f};
// The count per axis is the size over the largest cube size, rounded up: 1.2 / 0.5 = 2.4 gives 3
// cubes of 0.4, and 1.01 / 0.5 = 2.02 also gives 3. A zero in either the size or the limit gives 0
// cubes on that axis and so an empty group.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, DisintegrationGrid,
    ::testing::Values(
        GridCase{"Example", {1.2f, 1, 1}, Half, 0, 0, false, {}, {3, 2, 2}, {0.4f, 0.5f, 0.5f}},
        GridCase{"UnitCubeIsOneCube", {1, 1, 1}, {1, 1, 1}, 30, 0.25f, false, {}, {1, 1, 1}, {1, 1, 1}},
        GridCase{"WholeQuotientsGiveTheLargestCubes", {1, 1.5f, 2}, Half, 0, 0, false, {}, {2, 3, 4}, Half},
        GridCase{"SlightlyAboveGivesOneMoreSmaller",
                 {1.01f, 1, 1},
                 Half,
                 0,
                 0,
                 false,
                 {},
                 {3, 2, 2},
                 {1.01f / 3.0f, 0.5f, 0.5f}},
        GridCase{"RotatedQuarterTurn", {2, 1, 1}, Half, 90, 0.1f, false, {}, {4, 2, 2}, Half},
        GridCase{"CustomScale", {1, 1, 1}, Half, 0, 0, true, {2, 1, 0.5f}, {4, 2, 1}, Half},
        GridCase{"ZeroSizeGivesNoCubes", {0, 1, 1}, Half, 0, 0, false, {}, {0, 2, 2}, {0, 0.5f, 0.5f}},
        GridCase{
            "ZeroMaxCubeSizeGivesNoCubes", {1, 1, 1}, {0, 0.5f, 0.5f}, 0, 0, false, {}, {0, 2, 2}, {0, 0.5f, 0.5f}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DisintegrateOnPenetration, AnEmptyListDoesNothing) {
  ShatterScene s;
  s.Frames(1);
  const std::size_t objects = s.runtime.objectCount();
  s.disintegration->Penetrate({});
  EXPECT_EQ(s.runtime.objectCount(), objects);
}

TEST(DisintegrateOnPenetration, AnObstacleAlreadyBrokenThisFrameIsNotBrokenAgain) {
  ShatterScene s;
  SceneObject& block = s.Block("Block", {0, 2, 5}, {1.2f, 1, 1});
  s.Frames(1);
  // The repeat is tried both within one list and in a second call of the same frame. Twelve
  // children are a single 3 by 2 by 2 grid.
  s.disintegration->Penetrate({&block, &block});
  s.disintegration->Penetrate({&block});
  ASSERT_EQ(s.Groups().size(), 1u);
  EXPECT_EQ(s.Groups().front()->childCount(), 12);
}

// A zero-size obstacle reported first once lent its empty node to the next obstacle and kept none of its own.
TEST(DisintegrateOnPenetration, EveryObstacleGetsItsOwnGroupNodeAndEmptyOnesServeLaterBreaks) {
  ShatterScene s;
  SceneObject& flat = s.Block("Flat", {0, 2, 5}, {0, 1, 1});
  SceneObject& block = s.Block("Block", {0, 2, 8}, {1, 1, 1});
  s.Frames(1);
  s.disintegration->Penetrate({&flat, &block});
  ASSERT_EQ(s.Groups().size(), 2u);
  ExpectNear(s.Groups()[0]->position(), {0, 2, 5}, "the flat obstacle's own node");
  EXPECT_EQ(s.Groups()[0]->childCount(), 0);
  ExpectNear(s.Groups()[1]->position(), {0, 2, 8}, "the block's node");
  EXPECT_EQ(s.Groups()[1]->childCount(), 8);

  s.Frames(1);
  // Created a frame later, when the first group node is still empty and the second still holds its
  // 8 cubes, so only the first can be taken over.
  SceneObject& later = s.Block("Later", {0, 2, 12}, {1, 1, 1});
  s.disintegration->Penetrate({&later});
  ASSERT_EQ(s.Groups().size(), 2u) << "an empty node of an earlier break is used again";
  ExpectNear(s.Groups()[0]->position(), {0, 2, 12}, "moved to the new obstacle");
  EXPECT_EQ(s.Groups()[0]->childCount(), 8);
}

TEST(DisintegrateOnPenetration, PreWarmedCubesServeTheFirstBreaksWithoutNewObjects) {
  ShatterScene s;
  SceneObject& warm = s.runtime.CreateObject("PoolWarmer");
  warm.node().SetPosition({0, -20, 0});
  warm.AddComponent<CreatePoolObjectsOnStart>().cubeAmount = 30;
  SceneObject& block = s.Block("Block", {0, 2, 5}, {1.2f, 1, 1});
  // Must exist before the frames run, as the pool reports its filling during them.
  LogRecorder log;
  s.Frames(2);
  ASSERT_NE(s.disintegration->cubePool(), nullptr);
  EXPECT_EQ(s.disintegration->cubePool()->waitingCount(), 30u);
  EXPECT_EQ(log.Count("DebrisCube: 30 copies pooled"), 1) << "one line for the pool, with its count";
  // The shorter text also matches the line above, so a count of 1 means that no other line
  // mentions the cube.
  EXPECT_EQ(log.Count("DebrisCube"), 1);
  ASSERT_EQ(warm.node().childCount(), 30);
  for (SceneNode* cube : warm.node().children()) {
    EXPECT_FALSE(cube->sceneObject().activeSelf());
  }

  // Taken after the warm-up, so the 30 pooled cubes are already in the count and only objects made
  // by the break show up.
  const std::size_t objects = s.runtime.objectCount();
  s.disintegration->Penetrate({&block});
  EXPECT_EQ(s.runtime.objectCount(), objects + 1) << "only the group node is new";
  EXPECT_EQ(s.disintegration->cubePool()->waitingCount(), 18u);
  // The 12 cubes of the break leave the warmer for the group node: 30 - 12 = 18, the same number
  // that still waits in the pool.
  EXPECT_EQ(warm.node().childCount(), 18);
}

}  // namespace
}  // namespace ShatterTest
