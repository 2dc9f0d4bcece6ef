/*
 * Checks Engine::Curve, a list of keys joined by cubic Hermite segments: its values at, between
 * and outside the keys, the order of keys after adding and sorting, and copies and moves of the
 * list. Keys in braces give time, value, incoming tangent and outgoing tangent.
 */
#include <gtest/gtest.h>

#include "engine/math/Curve.h"

namespace Engine {
namespace {

TEST(CurveTest, EmptyAndSingleKeyCurvesAreConstant) {
  const Curve empty;
  EXPECT_EQ(empty.Evaluate(-1), 0.0f);
  EXPECT_EQ(empty.Evaluate(3), 0.0f);
  const Curve one = Curve::Constant(2.5f);
  for (float t : {-10.0f, 0.0f, 0.5f, 100.0f}) {
    EXPECT_EQ(one.Evaluate(t), 2.5f) << t;
  }
}

TEST(CurveTest, HoldsTheEndValuesOutsideTheKeys) {
  const Curve c = Curve::Linear(1, 10, 3, 20);
  // 1.5 lies a quarter of the way from 1 to 3, so the value is 10 + 0.25 * 10 = 12.5.
  const std::pair<float, float> cases[] = {{-5, 10}, {1, 10}, {1.5f, 12.5f}, {2, 15}, {3, 20}, {9, 20}};
  for (const auto& [t, expected] : cases) {
    EXPECT_FLOAT_EQ(c.Evaluate(t), expected) << t;
  }
}

TEST(CurveTest, HermiteSegmentsScaleTangentsByTheKeyInterval) {
  // Both values are 0, so the tangents facing the segment make the result: 1/8 * 2 * 1 + (-1/8) *
  // 2 * (-1) = 0.5.
  Curve c;
  c.AddKey({0, 0, 0, 1});
  c.AddKey({2, 0, -1, 0});
  // Midpoint: h10 = 1/8 and h11 = -1/8, each times the interval (2) and its tangent.
  EXPECT_FLOAT_EQ(c.Evaluate(1), 0.5f);

  Curve d;
  d.AddKey({0, 0, 0, 2});
  d.AddKey({2, 1, 0, 0});
  // s = 0.25: h10 = 0.140625, h01 = 0.15625.
  EXPECT_FLOAT_EQ(d.Evaluate(0.5f), 0.140625f * 2 * 2 + 0.15625f);

  const Curve ease = Curve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // With flat ends the curve is 3s^2 - 2s^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
  EXPECT_NEAR(ease.Evaluate(0.01f), 0.0f, 1e-3f) << "flat start";
}

TEST(CurveTest, AddKeyKeepsTimeOrder) {
  Curve c;
  c.AddKey(2, 20);
  c.AddKey(0, 0);
  c.AddKey(1, 10);
  ASSERT_EQ(c.keys.size(), 3u);
  EXPECT_EQ(c.keys[0].time, 0.0f);
  EXPECT_EQ(c.keys[1].time, 1.0f);
  EXPECT_EQ(c.keys[2].time, 2.0f);
  EXPECT_EQ(c.Evaluate(1), 10.0f);
  EXPECT_EQ(c.StartTime(), 0.0f);
  EXPECT_EQ(c.EndTime(), 2.0f);

  // Keys filled directly (as a loader does) are put in order by SortKeys.
  Curve loaded;
  loaded.keys = {{1, 5, 0, 0}, {0, 1, 0, 0}};
  loaded.SortKeys();
  EXPECT_EQ(loaded.Evaluate(-1), 1.0f);
  EXPECT_EQ(loaded.Evaluate(2), 5.0f);
}

TEST(CurveTest, KeysAtTheSameTimeMakeAStep) {
  Curve c;
  c.AddKey(0, 0);
  c.AddKey(1, 0);
  // Has to go behind the key already at time 1, or the segments would lead to 5 before the step
  // and start from 0 after it.
  c.AddKey(1, 5);
  c.AddKey(2, 5);
  EXPECT_EQ(c.Evaluate(0.999f), 0.0f);
  EXPECT_EQ(c.Evaluate(1.001f), 5.0f);
}

TEST(CurveTest, CopiesAndMovesKeepEveryKeyWhateverTheCount) {
  // A few keys live in the curve itself, more on the heap: both kinds of list must copy, move and grow alike.
  for (int count : {1, 2, 3, 7}) {
    Curve c;
    // Added from last to first, so that each key must be inserted in front of those already there.
    for (int i = count - 1; i >= 0; --i) {
      c.AddKey(static_cast<float>(i), static_cast<float>(i * 10));
    }
    const Curve copy = c;
    EXPECT_EQ(copy, c) << count;
    Curve moved = std::move(c);
    EXPECT_EQ(moved, copy) << count;
    Curve assigned = Curve::Constant(9);
    assigned = moved;
    EXPECT_EQ(assigned, copy) << count;
    // moved was only copied from above, so it still holds keys here, and they must be replaced.
    moved = std::move(assigned);
    ASSERT_EQ(moved.keys.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(moved.keys[static_cast<std::size_t>(i)].time, static_cast<float>(i)) << count;
      EXPECT_EQ(moved.Evaluate(static_cast<float>(i)), static_cast<float>(i * 10)) << count;
    }
    // The copy owns its keys, so this changes moved alone. A count of 1 ends with an empty list.
    moved.keys.erase(moved.keys.begin());
    EXPECT_EQ(moved.keys.size(), static_cast<std::size_t>(count - 1));
    EXPECT_NE(moved, copy);
  }
}

}  // namespace
}  // namespace Engine
