/*
 * Checks the scalar helpers, vectors, layer masks and colours on small inputs with answers worked
 * out by hand. Much of it covers the edges: values outside a range, zero-length vectors, empty
 * ranges, NaN and layer numbers outside 0 to 31. Exact equality is used where a result must be hit
 * precisely, such as a clamped end point, and a tolerance where rounding is expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MathExpect.h"
#include "engine/math/ColorRGBA.h"
#include "engine/math/LayerBits.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vec2i.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec3i.h"

namespace Engine {
namespace {

using MathTest::VecNear;

TEST(ScalarTest, WrappingAndStepping) {
  // Repeat wraps into a range of one length, so -1 becomes 2. PingPong has a period of twice the
  // length: 4 is 1 past the turn at 3 and comes back to 2, while -3 lands on the turn itself and
  // gives 3.
  const struct {
    float t, length, repeat, pingPong;
  } cases[] = {
      {0, 3, 0, 0}, {1, 3, 1, 1}, {4, 3, 1, 2}, {-1, 3, 2, 1}, {-3, 3, 0, 3}, {7.5f, 3, 1.5f, 1.5f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Repeat(c.t, c.length), c.repeat) << c.t;
    EXPECT_FLOAT_EQ(PingPong(c.t, c.length), c.pingPong) << c.t;
  }
  EXPECT_EQ(MoveTowards(0, 10, 3), 3.0f);
  EXPECT_EQ(MoveTowards(9, 10, 3), 10.0f) << "no overshoot";
  EXPECT_EQ(MoveTowards(0, -10, 3), -3.0f);
  EXPECT_EQ(InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(InverseLerp(2, 4, 9), 1.0f);
  // Both ends are equal, so the usual division would be by zero.
  EXPECT_EQ(InverseLerp(2, 2, 9), 0.0f) << "empty range";
  EXPECT_EQ(Lerp(0, 10, 1.5f), 10.0f);
  EXPECT_EQ(LerpUnclamped(0, 10, 1.5f), 15.0f);
  EXPECT_EQ(Clamp(5, 0, 1), 1.0f);
  EXPECT_EQ(Sign(-0.0f), 0.0f);
  EXPECT_EQ(Sign(-2), -1.0f);
  // NaN counts as neither positive nor negative.
  EXPECT_EQ(Sign(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  // The tolerance grows with the values: 0.5 passes at a million while 0.0001 fails at 1. Near
  // zero an absolute floor takes over, which lets 1e-7 through.
  EXPECT_TRUE(Approximately(1000000.0f, 1000000.5f));
  EXPECT_TRUE(Approximately(0.0f, 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.0001f));
}

TEST(Vec3Test, DirectionsAnglesAndProjections) {
  EXPECT_EQ(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
  EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
  // Too short to give a reliable direction, so the result is zero rather than a unit vector.
  EXPECT_EQ((Vec3{1e-6f, 0, 0}).Normalized(), Vec3::Zero());
  EXPECT_TRUE(VecNear(Vec3{0, 3, 4}.Normalized(), {0, 0.6f, 0.8f}));
  EXPECT_EQ(Vec2{}.Normalized(), Vec2{});
  EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3::Right()), 90.0f, 1e-5f);
  EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3::Back()), 180.0f, 1e-5f);
  // The cosine here is about 1 - 5e-7, where float steps are too coarse for an arc cosine to meet
  // this tolerance.
  EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), {0, 1e-3f, 1}), 0.0572958f, 1e-5f) << "small angles stay accurate";
  EXPECT_EQ(Vec3::Angle(Vec3::Zero(), Vec3::Up()), 0.0f);
  // The axis need not be unit length: 3 * 5 / 25 = 0.6, and 0.6 * 5 = 3.
  EXPECT_TRUE(VecNear(Vec3::Project({2, 3, 4}, {0, 5, 0}), {0, 3, 0}));
  EXPECT_TRUE(VecNear(Vec3::ProjectOnPlane({2, 3, 4}, {0, 5, 0}), {2, 0, 4}));
  EXPECT_EQ(Vec3::Project({2, 3, 4}, Vec3::Zero()), Vec3::Zero());
  EXPECT_TRUE(VecNear(Vec3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4}));
  // A step longer than the distance must land exactly on the target.
  EXPECT_EQ((Vec3::MoveTowards({0, 0, 0}, {0, 0, 1}, 4)), (Vec3{0, 0, 1}));
  EXPECT_EQ((Vec3::Lerp({0, 0, 0}, {2, 4, 6}, -1)), Vec3::Zero());
  EXPECT_EQ((Vec3::Min({1, 5, -2}, {3, 0, -1})), (Vec3{1, 0, -2}));
  EXPECT_EQ((Vec3::Max({1, 5, -2}, {3, 0, -1})), (Vec3{3, 5, -1}));
  Vec3 v{1, 2, 3};
  v[2] = 7;
  EXPECT_EQ(v[0] + v[1] + v[2], 10.0f);
  EXPECT_EQ(Vec3::From(Vec2{1, 2}), (Vec3{1, 2, 0}));
  EXPECT_EQ((Vec3{1, 2, 3}).XY(), (Vec2{1, 2}));
  EXPECT_EQ((Vec3i{1, 2, 3} - Vec3i{1, 1, 1}) * 2, (Vec3i{0, 2, 4}));
  EXPECT_EQ((Vec2i{1, 2} + Vec2i{3, 4}), (Vec2i{4, 6}));
}

TEST(LayerBitsTest, LayerNumbersPickABitModulo32) {
  // Only the low five bits of the layer count, so 33 picks bit 1 and -1 picks bit 31.
  const struct {
    int layer;
    std::uint32_t bit;
  } cases[] = {{0, 1u}, {5, 1u << 5}, {31, 1u << 31}, {32, 1u}, {33, 1u << 1}, {-1, 1u << 31}, {-32, 1u}};
  for (const auto& c : cases) {
    EXPECT_EQ(LayerBits::Of(c.layer).bits, c.bit) << c.layer;
    EXPECT_TRUE(LayerBits{c.bit}.Contains(c.layer)) << c.layer;
    // With every bit but its own set, the layer must still be absent.
    EXPECT_FALSE(LayerBits{~c.bit}.Contains(c.layer)) << c.layer;
  }
  // Evaluated by the compiler, so Of and Contains have to stay constexpr.
  static_assert(LayerBits::Of(33).Contains(1));
  const LayerBits ab = LayerBits::Of(2).With(7);
  EXPECT_EQ(ab.Without(2), LayerBits::Of(7));
  EXPECT_EQ(ab & LayerBits::Of(7), LayerBits::Of(7));
  EXPECT_EQ((ab | ~ab), LayerBits::All());
  EXPECT_FALSE((~LayerBits::All()).Contains(3));
  EXPECT_EQ(LayerBits::None().bits, 0u);
}

TEST(ColorRGBATest, HexAndLerp) {
  // The bytes run red, green, blue, alpha from the top: 0x80 is 128 and 0xCC is 204, and 204 / 255
  // = 0.8.
  const ColorRGBA c = ColorRGBA::FromHex(0xFF8000CCu);
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
  EXPECT_EQ(c.b, 0.0f);
  EXPECT_FLOAT_EQ(c.a, 0.8f);
  EXPECT_EQ(ColorRGBA::Lerp(ColorRGBA::Black(), ColorRGBA::White(), 2), ColorRGBA::White());
  // Alpha is blended like the other channels, and red is not weighted by it.
  EXPECT_EQ(ColorRGBA::Lerp(ColorRGBA::Clear(), ColorRGBA::Red(), 0.5f), (ColorRGBA{0.5f, 0, 0, 0.5f}));
}

}  // namespace
}  // namespace Engine
