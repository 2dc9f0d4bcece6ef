/*
 * Pins down the conventions of Quat: which way each axis turns, the order in which Euler angles
 * and products apply, and what happens with degenerate input. The tests build on each other: turns
 * by quarter angles are checked against known directions first, then Euler serves as the reference
 * for reading angles back, look rotations and interpolation. Rotations are mostly compared as
 * rotations rather than by components, since q and -q turn vectors alike.
 */
#include <gtest/gtest.h>

#include <random>

#include "MathExpect.h"
#include "engine/math/Quat.h"

namespace Engine {
namespace {

using MathTest::SameAngle;
using MathTest::SameRotation;
using MathTest::VecNear;

struct RotateCase {
  const char* name;
  Quat rotation;
  Vec3 input;
  Vec3 expected;
};

// A positive yaw turns +z towards +x, a positive pitch turns +z down and a positive roll turns +x
// up. For the "z, x, y" row, the roll takes right to up, the pitch takes up to forward and the yaw
// takes forward back to right.
TEST(QuatTest, RotatesVectorsByTheAxisConventions) {
  const RotateCase cases[] = {
      {"yaw 90 takes forward to right", Quat::Euler(0, 90, 0), Vec3::Forward(), Vec3::Right()},
      {"yaw -90 takes forward to left", Quat::Euler(0, -90, 0), Vec3::Forward(), Vec3::Left()},
      {"pitch 90 takes forward to down", Quat::Euler(90, 0, 0), Vec3::Forward(), Vec3::Down()},
      {"pitch 90 takes up to forward", Quat::Euler(90, 0, 0), Vec3::Up(), Vec3::Forward()},
      {"roll 90 takes right to up", Quat::Euler(0, 0, 90), Vec3::Right(), Vec3::Up()},
      {"yaw 180 takes right to left", Quat::Euler(0, 180, 0), Vec3::Right(), Vec3::Left()},
      {"angle-axis about up is yaw", Quat::AngleAxis(90, Vec3::Up()), Vec3::Forward(), Vec3::Right()},
      {"angle-axis normalises its axis", Quat::AngleAxis(90, {0, 0, 5}), Vec3::Right(), Vec3::Up()},
      {"angle-axis with zero axis is identity", Quat::AngleAxis(90, Vec3::Zero()), Vec3::Right(), Vec3::Right()},
      {"identity", Quat::Identity(), Vec3{1, 2, 3}, Vec3{1, 2, 3}},
      // Cases where the order of composition matters: each differs if two of the turns were swapped.
      {"x before y", Quat::Euler(90, 90, 0), Vec3::Forward(), Vec3::Down()},
      {"z before x", Quat::Euler(90, 0, 90), Vec3::Right(), Vec3::Forward()},
      {"z before y", Quat::Euler(0, 90, 90), Vec3::Right(), Vec3::Up()},
      {"z, x, y", Quat::Euler(90, 90, 90), Vec3::Right(), Vec3::Right()},
      {"z, x, y on up", Quat::Euler(90, 90, 90), Vec3::Up(), Vec3::Forward()},
  };
  for (const RotateCase& c : cases) {
    EXPECT_TRUE(VecNear(c.rotation * c.input, c.expected)) << c.name;
  }
}

TEST(QuatTest, ProductAppliesTheRightFactorFirst) {
  const Quat yaw = Quat::Euler(0, 90, 0);
  const Quat pitch = Quat::Euler(90, 0, 0);
  EXPECT_TRUE(VecNear((yaw * pitch) * Vec3::Right(), yaw * (pitch * Vec3::Right())));
  // Pitch leaves the x axis alone, then yaw takes right to back. In the other order, yaw gives
  // back first and pitch lifts that to up.
  EXPECT_TRUE(VecNear((yaw * pitch) * Vec3::Right(), Vec3::Back()));
  EXPECT_TRUE(VecNear((pitch * yaw) * Vec3::Right(), Vec3::Up()));
  // Euler is exactly the product y * x * z of single turns.
  EXPECT_TRUE(
      SameRotation(Quat::Euler(30, 40, 50), Quat::Euler(0, 40, 0) * Quat::Euler(30, 0, 0) * Quat::Euler(0, 0, 50)));
  EXPECT_TRUE(VecNear(yaw.Inverse() * (yaw * Vec3{1, 2, 3}), {1, 2, 3}));
}

struct EulerCase {
  Vec3 input;
  Vec3 expected;  // Read back, in [0, 360).
};

// Three kinds of row need care. An x of 120 folds to 180 - 120 = 60, with y and z each moved by
// 180. At an x of 90, y and z turn about the same axis, so {90, 30, 20} reads back with y = 30 -
// 20 = 10 and z = 0. A y of -1e-6 must not wrap to 360, which is what -1e-6 + 360 rounds to in
// float.
TEST(QuatTest, ToEulerReadsBackAnglesInZeroTo360) {
  const EulerCase cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 450, 0}, {0, 90, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 180, 0}, {0, 180, 0}},
      {{45, 0, 0}, {45, 0, 0}},
      {{-45, 0, 0}, {315, 0, 0}},
      {{89, 10, 20}, {89, 10, 20}},
      {{0, 0, 359.5f}, {0, 0, 359.5f}},
      {{0, -1e-6f, 0}, {0, 0, 0}},
      // x beyond the quarter turn reads back as the equivalent triple with x in [-90, 90].
      {{120, 0, 0}, {60, 180, 180}},
      // Gimbal lock: the turn about the vertical is all given to y.
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 45, 0}, {270, 45, 0}},
  };
  for (const EulerCase& c : cases) {
    const Vec3 e = Quat::Euler(c.input).ToEuler();
    for (int axis = 0; axis < 3; ++axis) {
      // The range needs checks of its own, because SameAngle works modulo 360 and would accept -10
      // for 350 or 360 for 0.
      EXPECT_GE(e[axis], 0.0f) << c.input << " axis " << axis;
      EXPECT_LT(e[axis], 360.0f) << c.input << " axis " << axis;
      EXPECT_TRUE(SameAngle(e[axis], c.expected[axis], 2e-3f)) << c.input << " axis " << axis << " gave " << e;
    }
    EXPECT_TRUE(SameRotation(Quat::Euler(e), Quat::Euler(c.input))) << c.input;
  }
}

TEST(QuatTest, ToEulerRoundTripsArbitraryRotations) {
  // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
  for (int i = 0; i < 2000; ++i) {
    const Quat q = Quat::Euler(angle(rng), angle(rng), angle(rng));
    const Vec3 e = q.ToEuler();
    for (int axis = 0; axis < 3; ++axis) {
      ASSERT_GE(e[axis], 0.0f);
      ASSERT_LT(e[axis], 360.0f);
    }
    // Compares rotations, not angles, since the drawn triple and the one read back may differ and
    // still describe the same turn.
    ASSERT_TRUE(SameRotation(Quat::Euler(e), q, 2e-3f)) << e;
  }
}

TEST(QuatTest, ToEulerStaysAccurateWhenIncrementedEveryStep) {
  // Components that read the y angle, add to it and write it back every fixed step must not drift.
  Quat q = Quat::Identity();
  float expected = 0;
  for (int step = 0; step < 1000; ++step) {
    q = Quat::Euler(0, q.ToEuler().y + 1.7f, 0);
    // Grows unwrapped to about 1700, which SameAngle folds to 260.
    expected += 1.7f;
  }
  EXPECT_TRUE(SameAngle(q.ToEuler().y, expected, 0.05f));
  // Exactly zero: a turn about y alone must leave no residue on the other axes.
  EXPECT_EQ(q.ToEuler().x, 0.0f);
  EXPECT_EQ(q.ToEuler().z, 0.0f);
}

TEST(QuatTest, LookRotationPointsForwardAndKeepsUp) {
  // The directions are not all unit length, and {0, 0.999f, 0.01f} lies close to the default up,
  // where the roll is hardest to determine.
  const Vec3 directions[] = {Vec3::Forward(), Vec3::Right(), Vec3::Back(),       Vec3::Left(),
                             {1, 1, 1},       {1, -2, 0.5f}, {0, 0.999f, 0.01f}, {-3, 0.2f, -4}};
  for (Vec3 d : directions) {
    const Quat q = Quat::LookRotation(d);
    EXPECT_TRUE(VecNear(q * Vec3::Forward(), d.Normalized(), 1e-6f)) << d;
    const Vec3 right = q * Vec3::Right();
    const Vec3 up = q * Vec3::Up();
    EXPECT_NEAR(right.y, 0.0f, 1e-6f) << "the horizon stays level for " << d;
    // A level right axis also fits an upside-down view; this rules that out.
    EXPECT_GT(up.y, 0.0f) << d;
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-6f);
  }
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Right()), Quat::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(Quat::LookRotation({0, -1, 1}), Quat::Euler(45, 0, 0)));
}

// When the direction is parallel to up, their cross product vanishes and gives no right axis, so
// the result has to come from a separate rule. A zero direction gives the identity.
TEST(QuatTest, LookRotationAlongUpIsAPitch) {
  // Looking straight down or up continues the pitch from looking forward, so cameras do not spin there.
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Down()), Quat::Euler(90, 0, 0)));
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Up()), Quat::Euler(-90, 0, 0)));
  EXPECT_TRUE(VecNear(Quat::LookRotation(Vec3::Down()) * Vec3::Forward(), Vec3::Down()));
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Zero()), Quat::Identity()));
  // A different up: rolled so that local +y follows it.
  const Quat rolled = Quat::LookRotation(Vec3::Forward(), Vec3::Right());
  EXPECT_TRUE(VecNear(rolled * Vec3::Forward(), Vec3::Forward()));
  EXPECT_TRUE(VecNear(rolled * Vec3::Up(), Vec3::Right()));
  // With up equal to the direction, only the forward axis is checked; the roll is left open.
  const Quat alongForwardUp = Quat::LookRotation(Vec3::Forward(), Vec3::Forward());
  EXPECT_TRUE(VecNear(alongForwardUp * Vec3::Forward(), Vec3::Forward()));
}

TEST(QuatTest, FromToRotationTakesOneDirectionOntoTheOther) {
  // Exactly opposite directions have no single shortest arc, so any perpendicular axis will do and
  // the test names none. {2, 0, 0} to {5, 0, 0} shows that length plays no part.
  const std::pair<Vec3, Vec3> cases[] = {
      {Vec3::Forward(), Vec3::Right()}, {Vec3::Forward(), Vec3::Back()}, {Vec3::Up(), Vec3::Down()},
      {{1, 2, 3}, {-3, 1, 0.5f}},       {{2, 0, 0}, {5, 0, 0}},          {{1, 1, 0}, {-1, -1, 0.001f}},
  };
  for (const auto& [from, to] : cases) {
    const Quat q = Quat::FromToRotation(from, to);
    EXPECT_TRUE(VecNear(q * from.Normalized(), to.Normalized())) << from << " to " << to;
    // Landing on the target is not enough: an added spin about it would land there too, but would
    // make the total angle larger.
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), q), Vec3::Angle(from, to), 1e-3f) << "shortest arc";
  }
}

TEST(QuatTest, AngleSlerpAndRotateTowards) {
  const Quat a = Quat::Euler(0, 10, 0);
  const Quat b = Quat::Euler(0, 100, 0);
  EXPECT_NEAR(Quat::Angle(a, b), 90.0f, 1e-4f);
  // At 0.01 degrees the cosine of the half angle rounds to 1 in float, so an arc cosine of the dot
  // product would return 0.
  EXPECT_NEAR(Quat::Angle(a, Quat::Euler(0, 10.01f, 0)), 0.01f, 1e-4f);
  EXPECT_EQ(Quat::Angle(a, a), 0.0f);
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 55, 0)));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 2.0f), b)) << "t is clamped";
  // b with the other sign is the same rotation; the short way round still goes through 55 degrees.
  const Quat negB{-b.x, -b.y, -b.z, -b.w};
  // Equality on Quat tolerates a tiny difference and, as the next check shows, ignores the overall
  // sign.
  EXPECT_TRUE(a == Quat::Euler(0, 10.00001f, 0));
  EXPECT_TRUE(b == negB);
  // Without the sign handled, the blend would run 270 degrees the other way and its midpoint would
  // be a yaw of 235.
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, negB, 0.5f), Quat::Euler(0, 55, 0)));

  const Quat step = Quat::RotateTowards(a, b, 30);
  EXPECT_NEAR(Quat::Angle(a, step), 30.0f, 1e-3f);
  EXPECT_NEAR(Quat::Angle(step, b), 60.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(a, b, 500), b)) << "never past the target";
  EXPECT_TRUE(SameRotation(Quat{0, 0, 0, 3}.Normalized(), Quat::Identity()));
  // A zero quaternion has no direction to scale, so it becomes the identity instead of dividing by
  // zero.
  EXPECT_TRUE(SameRotation(Quat{0, 0, 0, 0}.Normalized(), Quat::Identity()));
}

}  // namespace
}  // namespace Engine
