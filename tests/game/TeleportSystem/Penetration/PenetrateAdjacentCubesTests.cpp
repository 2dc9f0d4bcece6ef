/*
 * Teleports through the middle of a wall and checks which neighbouring blocks break along with it.
 * Each case sets how far the breaking may spread and may rename or leave out one block. The
 * positions of the broken blocks are joined into a string and compared with the expected one, and
 * the number of group nodes must match it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/TeleportSystem/Penetration/PenetrateAdjacentCubes.h"
#include "samples/ShatterScene.h"

namespace ShatterTest {
using namespace Samples;
namespace {

// NaN equals no number, so a case that uses it renames or leaves out no block.
constexpr float None = std::numeric_limits<float>::quiet_NaN();

struct WallCase {
  const char* name;
  int adjacentCubeAmount;
  float renamedX;  // this block is called differently (a numbered copy)
  float missingX;  // no block here
  // Expected x positions in ascending order with one space between them, the form the test builds
  // from the wall.
  const char* broken;
};

class AdjacentCubes : public ::testing::TestWithParam<WallCase> {};

// A wall of five blocks across the lane at x = -2 .. 2; the teleport goes through the middle one only.
TEST_P(AdjacentCubes, BreakTheSameNamedNeighboursAlongWorldXUpToTheFirstGap) {
  const WallCase& c = GetParam();
  ShatterScene s;
  s.Ground({0, 0, 5}, {20, 1, 20});
  std::vector<std::pair<int, Ref<SceneObject>>> wall;
  for (int x = -2; x <= 2; ++x) {
    const float fx = static_cast<float>(x);
    if (fx == c.missingX) {
      continue;
    }
    SceneObject& block = s.Block(fx == c.renamedX ? "WallBlock (1)" : "WallBlock", {fx, 0.5f, 5});
    auto& adjacent = block.AddComponent<PenetrateAdjacentCubes>();
    // The second component is 7 in every case, yet the expected blocks follow the first alone.
    adjacent.adjacentCubeAmount = {c.adjacentCubeAmount, 7};
    adjacent.cubeSize = 1.0f;
    adjacent.yPositionAddition = 1.0f;
    adjacent.cubeMask = LayerBits::Of(Layer::Obstacle);
    wall.emplace_back(x, &block);
  }
  s.Frames(1);
  s.teleport->TeleportTo({0, 0.5f, 10});
  std::string broken;
  for (const auto& [x, block] : wall) {
    if (block->destroyRequested()) {
      broken += (broken.empty() ? "" : " ") + std::to_string(x);
    }
  }
  EXPECT_EQ(broken, c.broken);
  // One more than the number of spaces is the number of broken blocks: "-1 0 1" has two spaces, so
  // three groups are expected.
  EXPECT_EQ(s.Groups().size(), static_cast<std::size_t>(std::count(broken.begin(), broken.end(), ' ') + 1))
      << "every block breaks once";
}

// In RenamedRightStopsOnlyTheRight the block at 2 has the right name but stays whole, because the
// renamed one at 1 ends the search on that side. The left side still reaches -2.
INSTANTIATE_TEST_SUITE_P(Walls, AdjacentCubes,
                         ::testing::Values(WallCase{"NoNeighbours", 0, None, None, "0"},
                                           WallCase{"OneEachSide", 1, None, None, "-1 0 1"},
                                           WallCase{"TwoEachSide", 2, None, None, "-2 -1 0 1 2"},
                                           WallCase{"RenamedRightStopsOnlyTheRight", 2, 1.0f, None, "-2 -1 0"},
                                           WallCase{"GapOnTheLeft", 2, None, -1.0f, "0 1 2"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ShatterTest
