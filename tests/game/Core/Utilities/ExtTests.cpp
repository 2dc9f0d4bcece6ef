/*
 * Checks the float and angle helpers against tables of worked values, and the repeat helper by the
 * calls it makes. The tables hold the borders where a plausible rewrite would differ: exact
 * halves, ties between two ends, negative digits, swapped bounds, zero vectors and NaN. The
 * direction helpers are also compared with the engine's own quaternions, so a change of turning
 * sense on either side shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Quat.h"
#include "game/Core/Utilities/Ext.h"
#include "game/Core/Utilities/Fnd.h"

namespace Ostwick::Core::Utilities {
namespace {

using Engine::Quat;
using Engine::Vec2;
using Engine::Vec3;

// The number is scaled, rounded and scaled back: 1.25 to one digit becomes 12.5, then 12, then
// 1.2. Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Negative digits count as
// none: 2.7 to -2 digits is 3, not 0.
TEST(ExtTest, FormatRoundsExactHalvesToEven) {
  const struct {
    float number;
    int digits;
    float expected;
  } cases[] = {
      {2.5f, 0, 2},         {3.5f, 0, 4},           {-2.5f, 0, -2},
      {-3.5f, 0, -4},       {0.5f, 0, 0},           {-0.5f, 0, 0},
      {2.4999f, 0, 2},      {2.7f, 0, 3},           {-2.7f, 0, -3},
      {0.1234f, 3, 0.123f}, {-0.1236f, 3, -0.124f}, {1.25f, 1, 1.2f},
      {1.35f, 1, 1.4f},  // 1.35f * 10 rounds to exactly 13.5 in float
      {2.7f, -2, 3},        {2.5f, -2, 2},          {123456.0f, 2, 123456.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Ext::Format(c.number, c.digits), c.expected) << c.number << " to " << c.digits << " digits";
  }
  // An exact comparison, unlike the tolerant one in the loop: the result must be the very float
  // that a single-precision division gives.
  EXPECT_EQ(Ext::Format(0.1234f, 3), 123.0f / 1000.0f) << "to single precision";
}

// The angle is that of second minus first, in degrees: (3, 5) from (2, 4) is the direction (1, 1),
// so 45. Equal points have no direction and give 0.
TEST(ExtTest, TargetAngleIsSignedFromPlusX) {
  const struct {
    Vec2 second, first;
    float expected;
  } cases[] = {
      {{0, -1}, {0, 0}, -90}, {{-1, 0}, {0, 0}, 180}, {{0, 0}, {0, 0}, 0},
      {{0, 1}, {0, 0}, 90},   {{1, 1}, {0, 0}, 45},   {{3, 5}, {2, 4}, 45},
      {{1, -1}, {0, 0}, -45}, {{5, 5}, {5, 5}, 0},    {{1e-20f, 0}, {0, 0}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Ext::TargetAngle(c.second, c.first), c.expected, 1e-4f)
        << "(" << c.second.x << ", " << c.second.y << ") from (" << c.first.x << ", " << c.first.y << ")";
  }
}

// An angle outside the range goes to the end that is fewer degrees away, and the result stays on
// the turn nearest the input. For [0, 180], 269 is 89 from 180 and goes there, while 270 is 90
// from both ends and the tie goes to min, written as 360. An angle that is inside after whole
// turns is returned unchanged, as 400 is.
TEST(ExtTest, ClampAngleGoesToTheNearerEndAroundTheCircle) {
  const struct {
    float angle, min, max, expected;
  } cases[] = {
      {270, 0, 180, 360}, {269, 0, 180, 180},  {45, 0, 180, 45},    {-90, 0, 180, 0},   {-100, 0, 180, -180},
      {400, 0, 180, 400}, {-30, -45, 45, -30}, {200, -45, 45, 315}, {160, -45, 45, 45}, {720, 10, 20, 730},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Ext::ClampAngle(c.angle, c.min, c.max), c.expected)
        << c.angle << " into [" << c.min << ", " << c.max << "]";
  }
}

TEST(ExtTest, LengthdirTurnsAnAxisByTheEngineConventions) {
  EXPECT_NEAR((Ext::LengthdirXY(2, 90) - Vec3{0, 2, 0}).Length(), 0.0f, 1e-6f);
  EXPECT_NEAR((Ext::LengthdirXZ(1, 90) - Vec3{1, 0, 0}).Length(), 0.0f, 1e-6f);
  EXPECT_NEAR((Ext::LengthdirYZ(3, 90) - Vec3{0, 0, 3}).Length(), 0.0f, 1e-6f);
  EXPECT_NEAR((Ext::LengthdirXZ(2, 180) - Vec3{0, 0, -2}).Length(), 0.0f, 1e-6f);
  // The quarter and half turns above fix the axes; these angles, negative and beyond 180 included,
  // tie each helper to the rotation it stands for: X about z, forward about y, up about x.
  for (float angle : {-135.0f, -30.0f, 0.0f, 10.0f, 200.0f}) {
    const float length = 1.5f;
    EXPECT_NEAR((Ext::LengthdirXY(length, angle) - Quat::Euler(0, 0, angle) * Vec3::Right() * length).Length(), 0,
                1e-5f);
    EXPECT_NEAR((Ext::LengthdirXZ(length, angle) - Quat::Euler(0, angle, 0) * Vec3::Forward() * length).Length(), 0,
                1e-5f);
    EXPECT_NEAR((Ext::LengthdirYZ(length, angle) - Quat::Euler(angle, 0, 0) * Vec3::Up() * length).Length(), 0, 1e-5f);
  }
}

TEST(ExtTest, SignAndClamp) {
  EXPECT_EQ(Ext::Sign(2), 1);
  EXPECT_EQ(Ext::Sign(-0.1f), -1);
  EXPECT_EQ(Ext::Sign(0), 0);
  EXPECT_EQ(Ext::Sign(-0.0f), 0);
  // NaN is neither above nor below zero, so it must fall through to 0.
  EXPECT_EQ(Ext::Sign(std::numeric_limits<float>::quiet_NaN()), 0);
  const struct {
    float value, bound1, bound2, expected;
  } cases[] = {{5, 0, 10, 5}, {5, 10, 0, 5}, {15, 10, 0, 10}, {-1, 10, 0, 0}, {-1, 0, 10, 0}};
  // The bounds may come in either order: 15 with bounds 10 and 0 still gives 10.
  for (const auto& c : cases) {
    EXPECT_EQ(Ext::Clamp(c.value, c.bound1, c.bound2), c.expected) << c.value;
  }
}

TEST(FndTest, RepeatRunsTheActionInSequence) {
  std::vector<int> order;
  // The size before each push is the number of calls made so far, so 0, 1, 2 proves three calls,
  // one after another.
  Fnd::Repeat(3, [&order] { order.push_back(static_cast<int>(order.size())); });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  int calls = 0;
  Fnd::Repeat(0, [&calls] { ++calls; });
  Fnd::Repeat(-2, [&calls] { ++calls; });
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Ostwick::Core::Utilities
