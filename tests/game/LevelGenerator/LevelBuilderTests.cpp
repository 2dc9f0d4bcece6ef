/*
 * Adds a LevelBuilder to a lane in a small runtime and checks which segments it lays and where.
 * The fixture supplies the generator and its container, and a test adds the LevelNo whose number
 * picks the level. The builder has laid its segments by the time AddComponent returns, so the
 * container, the LevelNo and the lane's position must be set before it is added.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/Core/LevelNo.h"
#include "game/LevelGenerator/LevelBuilder.h"
#include "game/LevelGenerator/LevelGenerator.h"
#include "game/LevelGenerator/LevelSegment.h"
#include "tests/game/LevelGenerator/LevelDataKit.h"

namespace LevelGeneratorTests {
namespace {

using namespace Ostwick::LevelGenerator;

// A scene with a generator over a one-level container of [A (length 4), B (no LevelSegment), A] and a LevelNo.
class LevelBuilderTest : public ::testing::Test {
 protected:
  LevelBuilderTest() {
    kit("A")->root().AddComponent<LevelSegment>().length = 4;
    container.levelObjects = kit.Matrix({"ABA"}, 3);
    auto& generator = runtime.CreateObject("Level Generator").AddComponent<LevelGenerator>();
    generator.levelContainer = &container;
  }

  Engine::Runtime runtime;
  SegmentKit kit;
  LevelContainer container;
  Engine::LogRecorder log;
};

TEST_F(LevelBuilderTest, LaysTheLevelOfTheScenesNumberAlongZByEachSegmentsLength) {
  // Level numbers count from 1 and stored levels from 0, so number 1 lays level 0.
  runtime.CreateObject("Level").AddComponent<Ostwick::Core::LevelNo>().levelNo = 1;
  Engine::SceneObject& lane = runtime.CreateObject("Lane");
  lane.node().SetLocalPosition({1, 0, 10});
  auto& builder = lane.AddComponent<LevelBuilder>();
  ASSERT_EQ(builder.segments.size(), 3u);
  // The lane stands at z 10, so the first A lies there and its length 4 puts B at 14. B adds 0, so
  // the second A shares 14, and the lane's length is 4 + 0 + 4 = 8.
  EXPECT_FLOAT_EQ(builder.segments[0]->node().position().z, 10);
  EXPECT_FLOAT_EQ(builder.segments[1]->node().position().z, 14);
  EXPECT_FLOAT_EQ(builder.segments[2]->node().position().z, 14) << "B has no length";
  EXPECT_FLOAT_EQ(builder.segments[2]->node().position().x, 1);
  EXPECT_EQ(builder.segments[1]->node().parent(), &lane.node());
  EXPECT_FLOAT_EQ(builder.laneLength, 8);
  EXPECT_TRUE(log.Contains("the segment template B has no LevelSegment"));
}

TEST_F(LevelBuilderTest, WithoutAGeneratorALevelNoOrALevelTheLaneStaysEmpty) {
  auto& lonely = runtime.CreateObject("Lane").AddComponent<LevelBuilder>();
  EXPECT_TRUE(lonely.segments.empty());
  EXPECT_TRUE(log.Contains("finds no LevelNo"));

  // Number 0 asks for level -1, which is refused and logged, not drawn at random.
  runtime.CreateObject("Level").AddComponent<Ostwick::Core::LevelNo>().levelNo = 0;
  auto& before = runtime.CreateObject("Lane").AddComponent<LevelBuilder>();
  EXPECT_TRUE(before.segments.empty());
  EXPECT_TRUE(log.Contains("there is no level -1"));
}

TEST_F(LevelBuilderTest, ALevelPastTheStoredOnesIsARandomOneOfTheIntervals) {
  container.levelObjects = kit.Matrix({"A--", "BA-", "AAA"}, 3);
  // Number 40 asks for level 39 of three, so the interval 1 to 2 supplies BA or AAA. The draw is
  // not scripted, so the test accepts either.
  runtime.FindFirstActive<LevelGenerator>()->randomLevelIntervals = {{1, 2}};
  runtime.CreateObject("Level").AddComponent<Ostwick::Core::LevelNo>().levelNo = 40;
  auto& builder = runtime.CreateObject("Lane").AddComponent<LevelBuilder>();
  std::string laid;
  for (const auto& segment : builder.segments) {
    laid += segment->name();
  }
  EXPECT_TRUE(laid == "BA" || laid == "AAA") << laid;
}

}  // namespace
}  // namespace LevelGeneratorTests
