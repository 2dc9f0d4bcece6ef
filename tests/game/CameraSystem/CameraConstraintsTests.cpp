/*
 * Checks the constraints that limit where the camera may go. Each test builds a scene with a
 * controller, a stub target and the constraints under test, ticks once so that they start, then
 * sets the stub's position and reads what the controller makes of it. Only one constraint acts at
 * a time, so the order in which they start matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/CameraSystem/AxisClamp.h"
#include "game/CameraSystem/CameraController.h"
#include "game/CameraSystem/LimitDistanceFromTarget.h"
#include "game/TeleportSystem/TeleportTestSupport.h"

namespace {

using Engine::Vec3;
using TeleportTest::Text;
using namespace Ostwick::CameraSystem;

// A camera whose target provider answers what the test sets, so that the desired position is the input of the
// constraints.
class CameraConstraintsTest : public ::testing::Test {
 protected:
  Engine::LogRecorder logs;
  Engine::Runtime runtime;
  CameraController* controller = nullptr;
  TeleportTest::TargetStub* target = nullptr;
  Engine::SceneNode* centre = nullptr;

  // Loads a new scene on each call and overwrites the fixture's pointers, so a loop may call it
  // per case. The callback runs last because it may need the centre node.
  template <class Extra>
  void Build(Extra&& extra) {
    runtime.LoadSceneNow([&](Engine::Runtime& r) {
      auto& o = r.CreateObject("Camera");
      controller = &o.AddComponent<CameraController>();
      target = &o.AddComponent<TeleportTest::TargetStub>();
      centre = &r.CreateObject("Centre").node();
      centre->SetPosition({1, 2, 3});
      extra(o);
    });
    runtime.Tick(0.02f);
  }
  Vec3 Desired(Vec3 p) {
    target->position = p;
    return controller->GetDesiredPosition(false);
  }
};

TEST_F(CameraConstraintsTest, AxisBounds) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*set)(AxisClamp&);
    Vec3 in, out;
  };
  // With a lower bound of 5 and an upper one of 3, both 4 and -10 come out as 3: the upper bound
  // has the last word. A bound without its switch is ignored, so a maxZ of -100 leaves z at 5.
  const Case cases[] = {
      {"a floor", [](AxisClamp& c) { c.setMinY = true, c.minY = 2; }, {7, 0.5f, -3}, {7, 2, -3}},
      {"an upper bound below the lower one wins",
       [](AxisClamp& c) { c.setMinX = true, c.minX = 5, c.setMaxX = true, c.maxX = 3; },
       {4, 0, 0},
       {3, 0, 0}},
      {"the same from below",
       [](AxisClamp& c) { c.setMinX = true, c.minX = 5, c.setMaxX = true, c.maxX = 3; },
       {-10, 0, 0},
       {3, 0, 0}},
      {"a bound value without its switch", [](AxisClamp& c) { c.maxZ = -100; }, {0, 0, 5}, {0, 0, 5}},
      {"inactive", [](AxisClamp& c) { c.isActive = false, c.setMinY = true, c.minY = 2; }, {0, 0, 0}, {0, 0, 0}},
      {"lane sides",
       [](AxisClamp& c) { c.setMinX = true, c.minX = -1.5f, c.setMaxX = true, c.maxX = 1.5f; },
       {-4, 6, 9},
       {-1.5f, 6, 9}},
  };
  // Both component types go through the same cases, as ClampRotationAngle limits the position just
  // like ClampCameraAxis.
  for (const bool rotationName : {false, true}) {
    for (const Case& c : cases) {
      AxisClamp* clamp = nullptr;
      Build([&](Engine::SceneObject& o) {
        clamp = rotationName ? static_cast<AxisClamp*>(&o.AddComponent<ClampRotationAngle>())
                             : static_cast<AxisClamp*>(&o.AddComponent<ClampCameraAxis>());
        c.set(*clamp);
      });
      EXPECT_EQ(Desired(c.in), c.out) << c.what << (rotationName ? " (ClampRotationAngle)" : "");
      // Asked directly, the clamp must agree with the result that came through the controller.
      EXPECT_EQ(clamp->GetClampedPosition(c.in), c.out);
    }
  }
}

TEST_F(CameraConstraintsTest, DistanceLimit) {
  struct Case {
    const char* what;
    float radius;
    Vec3 in, out;
  };
  const Vec3 c{1, 2, 3};
  // An overshoot of 0.0005 passes and one of 0.002 is pulled back. The offset (30, 0, 40) has
  // length 50, so radius 10 scales it by 1/5 to (6, 0, 8). At the target itself there is no
  // direction to scale along, and the point must come back unchanged.
  const Case cases[] = {
      {"within the tolerance", 10, c + Vec3{10.0005f, 0, 0}, c + Vec3{10.0005f, 0, 0}},
      {"beyond it: on the sphere", 10, c + Vec3{0, 10.002f, 0}, c + Vec3{0, 10, 0}},
      {"far: on the sphere toward the point", 10, c + Vec3{30, 0, 40}, c + Vec3{6, 0, 8}},
      {"at the target with radius 0", 0, c, c},
      {"a negative radius counts as 0", -5, c + Vec3{0, 0, 1}, c},
  };
  for (const Case& k : cases) {
    LimitDistanceFromTarget* limit = nullptr;
    Build([&](Engine::SceneObject& o) {
      limit = &o.AddComponent<LimitDistanceFromTarget>();
      limit->targetObject = centre;
      limit->maxRadius = k.radius;
    });
    const Vec3 got = Desired(k.in);
    // Moving a point onto the sphere rounds, so the distance to the expected point is compared and
    // not the exact values.
    EXPECT_NEAR(Vec3::Distance(got, k.out), 0.0f, 1e-5f) << k.what << ": " << Text(got);
  }
}

TEST_F(CameraConstraintsTest, WithoutATargetThePointPassesAndItIsSaidOnce) {
  Build([&](Engine::SceneObject& o) { o.AddComponent<LimitDistanceFromTarget>().maxRadius = 1; });
  // Both points lie far outside the radius of 1, yet they pass; the two queries share one log
  // message.
  EXPECT_EQ(Desired({50, 0, 0}), (Vec3{50, 0, 0}));
  EXPECT_EQ(Desired({60, 0, 0}), (Vec3{60, 0, 0}));
  EXPECT_EQ(logs.Count("targetObject is not set"), 1);
}

TEST_F(CameraConstraintsTest, ASecondConstraintIsReportedAndOnlyTheLastStartedActs) {
  Build([&](Engine::SceneObject& o) {
    auto& clamp = o.AddComponent<ClampCameraAxis>();
    clamp.setMaxX = true;
    clamp.maxX = 0;
    auto& limit = o.AddComponent<LimitDistanceFromTarget>();
    limit.targetObject = centre;
    limit.maxRadius = 100;
  });
  // The clamp would have cut x to 0. The limit leaves the point alone, as it is only 4 away from
  // the centre with a radius of 100.
  EXPECT_EQ(Desired({5, 2, 3}), (Vec3{5, 2, 3})) << "the clamp started first and no longer acts";
  EXPECT_EQ(logs.Count("the camera already has a constraint"), 1);

  // Destroying the last one hands the camera back to the first.
  runtime.Destroy(*controller->sceneObject().GetComponent<LimitDistanceFromTarget>());
  // The hand-over is checked after a tick, and then the clamp's maxX of 0 cuts x from 5 to 0.
  runtime.Tick(0.02f);
  EXPECT_EQ(Desired({5, 2, 3}), (Vec3{0, 2, 3}));
}

}  // namespace
