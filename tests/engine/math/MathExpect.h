/*
 * Lets GoogleTest assertions compare vectors, rotations and angles within a tolerance and print
 * readable values on failure. The helpers return an AssertionResult, which reports nothing by
 * itself, so callers wrap them in EXPECT_TRUE or ASSERT_TRUE.
 */
#pragma once
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {

// The printers live in Engine beside their types so that argument-dependent lookup finds them from
// any namespace.
inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quat q) {
  return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace Engine

namespace MathTest {

// Bounds the length of the difference, not each component by itself.
inline testing::AssertionResult VecNear(Engine::Vec3 actual, Engine::Vec3 expected, float tolerance = 1e-5f) {
  if ((actual - expected).Length() <= tolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation (either quaternion sign), within a tolerance in degrees.
inline testing::AssertionResult SameRotation(Engine::Quat actual, Engine::Quat expected, float toleranceDeg = 1e-3f) {
  const float angle = Engine::Quat::Angle(actual, expected);
  if (angle <= toleranceDeg) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << actual << " differs from " << expected << " by " << angle << " degrees";
}

// Two angles in degrees equal modulo a full turn.
inline testing::AssertionResult SameAngle(float actual, float expected, float toleranceDeg = 1e-3f) {
  float d = std::fmod(std::fabs(actual - expected), 360.0f);
  // Takes the shorter way round: 359.9995 against 0 leaves 0.0005, which passes the default
  // tolerance.
  d = std::fmin(d, 360.0f - d);
  if (d <= toleranceDeg) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << actual << " is not " << expected << " (mod 360)";
}

}  // namespace MathTest
