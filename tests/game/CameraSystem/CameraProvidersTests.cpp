/*
 * Checks the components that supply the camera controller with a target point, an offset or a
 * follow step. Their arithmetic is tested by calling them directly, and their effect on the camera
 * by ticking a scene in which the controller uses them. Offsets reach the controller during the
 * first tick, so those tests tick once before reading them. Several tests feed input that would
 * lead to a division by zero and expect a usable result with a single log message, however often
 * the provider is asked. The follow and rotation steps need no controller and use a runtime of
 * their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Curve.h"
#include "game/CameraSystem/CameraController.h"
#include "game/CameraSystem/CustomPositionOffset.h"
#include "game/CameraSystem/FollowRigidly.h"
#include "game/CameraSystem/FollowSmoothly.h"
#include "game/CameraSystem/FollowWithCurve.h"
#include "game/CameraSystem/FollowWithSpeedLimit.h"
#include "game/CameraSystem/GetCenterOfGravity.h"
#include "game/CameraSystem/GetCenterOfPositions.h"
#include "game/CameraSystem/GetDirectionalPositionWithDistancing.h"
#include "game/CameraSystem/GetPositionInBetweenTwoTargets.h"
#include "game/CameraSystem/RotateSmoothly.h"
#include "game/CameraSystem/RotationOffsetRelativeToTarget.h"
#include "game/CameraSystem/StartPositionOffsetFromTarget.h"
#include "game/TeleportSystem/TeleportTestSupport.h"
#include "game/TeleportSystem/Teleportation/IGetEnergy.h"

namespace {

using Engine::Curve;
using Engine::Vec3;
using TeleportTest::Text;
using namespace Ostwick::CameraSystem;

// A NaN in any one component is enough to spoil a position, so all three are checked.
bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A camera object with a controller that moves it, and nodes to aim at.
class CameraProvidersTest : public ::testing::Test {
 protected:
  // Declared before the runtime, so it is constructed first and destroyed last, and it is in place
  // for everything the scene logs.
  Engine::LogRecorder logs;
  Engine::Runtime runtime;
  CameraController* controller = nullptr;
  Engine::SceneObject* camera = nullptr;

  // `extra` adds the camera's other components; the controller comes first unless `controllerLast`.
  template <class Extra>
  void Build(Extra&& extra, bool controllerLast = false) {
    runtime.LoadSceneNow([&](Engine::Runtime& r) {
      camera = &r.CreateObject("Camera");
      // No provider in these tests yields this point, so finding the camera here means that it
      // held still.
      camera->node().SetPosition({0, 5, -10});
      if (!controllerLast) {
        controller = &camera->AddComponent<CameraController>();
      }
      extra(r, *camera);
      if (controllerLast) {
        controller = &camera->AddComponent<CameraController>();
      }
      // Set only after both places where the controller may be added, as the pointer is not valid
      // for this scene any earlier.
      controller->updatePosition = true;
    });
  }
  Engine::SceneNode& Node(Engine::Runtime& r, const char* name, Vec3 at) {
    Engine::SceneNode& n = r.CreateObject(name).node();
    n.SetPosition(at);
    return n;
  }
};

TEST_F(CameraProvidersTest, CentresOfPositionsAndOfGravity) {
  GetCenterOfPositions* centre = nullptr;
  GetCenterOfGravity* gravity = nullptr;
  Build([&](Engine::Runtime& r, Engine::SceneObject& o) {
    centre = &o.AddComponent<GetCenterOfPositions>();
    gravity = &o.AddComponent<GetCenterOfGravity>();
    Engine::SceneNode& a = Node(r, "A", {0, 0, 0});
    Engine::SceneNode& b = Node(r, "B", {4, 2, 0});
    centre->targets = {&a, &b};
    // The weighted mean is (1 x 0 + 3 x 4) / 4 = 3 in x and (1 x 0 + 3 x 2) / 4 = 1.5 in y.
    gravity->targets = {{&a, 1.0f}, {&b, 3.0f}};
  });
  EXPECT_EQ(centre->TargetPosition(), (Vec3{2, 1, 0}));
  EXPECT_EQ(gravity->TargetPosition(), (Vec3{3, 1.5f, 0})) << "masses 1 and 3 at x = 0 and 4";

  // Nothing sets IsActive: attached as the camera's provider, the centre leaves the camera where it is.
  runtime.Tick(0.02f);
  EXPECT_FALSE(centre->IsActive());
  EXPECT_EQ(camera->node().position(), (Vec3{0, 5, -10}));
  centre->SetIsActive(true);
  runtime.Tick(0.02f);
  // This is the centre of positions; the centre of gravity on the same object, still inactive,
  // would have given (3, 1.5, 0).
  EXPECT_EQ(camera->node().position(), (Vec3{2, 1, 0}));
}

TEST_F(CameraProvidersTest, CentresWithoutTargetsOrMassHoldTheCameraAndSayItOnce) {
  struct Case {
    const char* what;
    bool gravity;
    // The two targets get this mass and its negative; 0 leaves the list of masses empty.
    float mass;
  };
  const Case cases[] = {{"no positions", false, 0}, {"no masses", true, 0}, {"masses adding up to 0", true, 1}};
  for (const Case& c : cases) {
    // Every case builds new providers that report again, so messages left from the last case would
    // spoil the count of 1.
    logs.Clear();
    Build([&](Engine::Runtime& r, Engine::SceneObject& o) {
      if (!c.gravity) {
        o.AddComponent<GetCenterOfPositions>().SetIsActive(true);
        return;
      }
      auto& g = o.AddComponent<GetCenterOfGravity>();
      g.SetIsActive(true);
      if (c.mass != 0) {
        // Masses 1 and -1 at x = 1 and 3 give a weighted sum of -2 over a total mass of 0, which
        // would send the camera to infinity.
        g.targets = {{&Node(r, "A", {1, 0, 0}), c.mass}, {&Node(r, "B", {3, 0, 0}), -c.mass}};
      }
    });
    // Several frames, because a message logged on every frame would pass for a single one if only
    // one were run.
    for (int i = 0; i < 3; ++i) {
      runtime.Tick(0.02f);
    }
    EXPECT_EQ(camera->node().position(), (Vec3{0, 5, -10})) << c.what;
    EXPECT_EQ(logs.Count("the camera holds where it is"), 1) << c.what;
  }
}

TEST_F(CameraProvidersTest, PointInBetweenTwoTargets) {
  GetPositionInBetweenTwoTargets* between = nullptr;
  Build([&](Engine::Runtime& r, Engine::SceneObject& o) {
    between = &o.AddComponent<GetPositionInBetweenTwoTargets>();
    between->SetNewTargets(&Node(r, "First", {1, 0, 0}), &Node(r, "Second", {1, 0, 10}));
  });
  between->maxDistanceFromFirstTarget = 2;
  between->distanceCurve = Curve::Linear(0, 0, 1, 1);
  // The targets are 10 apart, so halfway is 5, cut to the limit of 2. The curve is read at 2 / 2 =
  // 1, and 2 x 1 puts the point 2 from the first target.
  EXPECT_EQ(between->TargetPosition(), (Vec3{1, 0, 2})) << "limited to 2 from the first, the curve gives 1";
  between->maxDistanceFromFirstTarget = 10;
  // Now 5 is within the limit, the curve is read at 5 / 10 and gives 0.5, and 5 x 0.5 = 2.5.
  EXPECT_EQ(between->TargetPosition(), (Vec3{1, 0, 2.5f})) << "halfway (5) scaled by the curve at 0.5";
  between->ReverseTargets();
  // The same 2.5 is now measured from the target at z = 10, back toward the other one.
  EXPECT_EQ(between->TargetPosition(), (Vec3{1, 0, 7.5f}));

  // A limit of 0 would divide by it: the camera holds instead.
  between->maxDistanceFromFirstTarget = 0;
  runtime.Tick(0.02f);
  runtime.Tick(0.02f);
  EXPECT_EQ(camera->node().position(), (Vec3{0, 5, -10}));
  EXPECT_EQ(logs.Count("maxDistanceFromFirstTarget must be above 0"), 1);
}

// Energy as the test sets it.
class EnergyStub : public Engine::Behaviour, public Ostwick::TeleportSystem::Teleportation::IGetEnergy {
 public:
  // Read anew on each call, so a test can change it between two questions to the provider.
  float energy = 0;
  float GetCurrentEnergy() override { return energy; }
};

TEST_F(CameraProvidersTest, DirectionalLeadTowardTheJump) {
  GetDirectionalPositionWithDistancing* lead = nullptr;
  EnergyStub* energy = nullptr;
  // The provider sits after the controller, whose start asks it for a position before its own start has run.
  Build([&](Engine::Runtime& r, Engine::SceneObject& o) {
    lead = &o.AddComponent<GetDirectionalPositionWithDistancing>();
    lead->player = &Node(r, "Player", {0, 1, 0});
    // Reaches 2 on purpose: at full energy it asks for twice the way to the midpoint, which shows
    // whether the lead is limited.
    lead->directionalCurve = Curve::Linear(0, 0, 1, 2);
    lead->distancingCurve = Curve::Linear(0, 0, 1, 1);
    lead->maxDistance = {0, 2, -4};
    r.CreateObject("Input").AddComponent<TeleportTest::InputManager>();
    auto& teleport = r.CreateObject("Teleport Manager");
    teleport.AddComponent<TeleportTest::TeleportManager>();
    energy = &teleport.AddComponent<EnergyStub>();
    energy->energy = 0.5f;
    teleport.AddComponent<TeleportTest::TeleportSpy>();  // lands at (energy, 0, 0)
  });
  runtime.Tick(0.02f);
  // Energy 0.5: the landing is (0.5, 0, 0), the midpoint (0.25, 0.5, 0); the directional curve gives 1 there.
  EXPECT_EQ(controller->lastDesiredPosition, (Vec3{0.25f, 1.5f, -2})) << "resolved on the controller's start";
  energy->energy = 1.0f;
  // The landing is (1, 0, 0) and the midpoint (0.5, 0.5, 0); the whole of maxDistance, (0, 2, -4),
  // comes on top.
  EXPECT_EQ(lead->TargetPosition(), (Vec3{0.5f, 2.5f, -4})) << "a curve above 1 stops at the midpoint";
  energy->energy = 0.0f;
  // A constant 3 would push the camera by (0, 6, -12) if the curve were still applied without
  // energy.
  lead->distancingCurve = Curve::Constant(3.0f);
  EXPECT_EQ(lead->TargetPosition(), (Vec3{0, 1, 0})) << "no energy: exactly the player, whatever the curves give";
  // Covers the early question as well, which reaches the provider before its own start.
  EXPECT_EQ(runtime.stats().errors, 0u);
}

TEST_F(CameraProvidersTest, DirectionalLeadWithoutATeleportStaysOnThePlayer) {
  GetDirectionalPositionWithDistancing* lead = nullptr;
  Build([&](Engine::Runtime& r, Engine::SceneObject& o) {
    lead = &o.AddComponent<GetDirectionalPositionWithDistancing>();
    lead->player = &Node(r, "Player", {0, 1, 0});
  });
  runtime.Tick(0.02f);
  runtime.Tick(0.02f);
  // The camera still moves here: lacking a teleport only drops the lead, unlike the centres
  // without targets, which hold it in place.
  EXPECT_EQ(camera->node().position(), (Vec3{0, 1, 0}));
  EXPECT_EQ(logs.Count("no TeleportManager"), 1);
}

TEST(FollowProvidersTest, StepsTowardTheDesiredPosition) {
  Engine::Runtime runtime;
  FollowRigidly* rigid = nullptr;
  FollowSmoothly* smooth = nullptr;
  FollowWithCurve* curve = nullptr;
  FollowWithSpeedLimit* limit = nullptr;
  // All four sit on one object without a controller; no frame is run, as each is called directly.
  runtime.LoadSceneNow([&](Engine::Runtime& r) {
    auto& o = r.CreateObject("Camera");
    rigid = &o.AddComponent<FollowRigidly>();
    smooth = &o.AddComponent<FollowSmoothly>();
    curve = &o.AddComponent<FollowWithCurve>();
    limit = &o.AddComponent<FollowWithSpeedLimit>();
  });
  // The curve gives the share of full speed. At 100 away it is read at 1 and the step is 0.5 x 10
  // x 0.1 = 0.5 units; at 1 away it is read at 1 / 2 and the step is 0.25 x 10 x 0.1 = 0.25.
  curve->followCurve = Curve::Linear(0, 0, 1, 0.5f);
  curve->maxDistance = 2;
  curve->followSpeed = 10;
  limit->maxSpeed = 8;
  const Vec3 c{0, 0, 0};
  struct Case {
    const char* what;
    Engine::Behaviour* provider;
    Vec3 desired;
    float dt;
    Vec3 expected;
  };
  // About 0.374 away, just inside the 0.4 units that a speed of 8 covers in 0.05 s, so the speed
  // limit has to land on it and not pass it. The smooth follow gets 8 x 0.2 = 1.6 for its
  // fraction, which must stop at 1.
  const Vec3 near{0.1f, 0.2f, 0.3f};
  const Case cases[] = {
      {"rigidly: at once", rigid, {3, 4, 5}, 0.02f, {3, 4, 5}},
      {"smoothly: a fraction 8 x 0.05", smooth, {0, 0, 10}, 0.05f, {0, 0, 4}},
      {"smoothly: a long frame lands exactly", smooth, near, 0.2f, near},
      {"curve: beyond maxDistance the curve is read at 1", curve, {0, 0, 100}, 0.1f, {0, 0, 0.5f}},
      {"curve: nearer, at the fraction", curve, {0, 0, 1}, 0.1f, {0, 0, 0.25f}},
      {"speed limit: far, one step", limit, {0, 0, 10}, 0.05f, {0, 0, 0.4f}},
      {"speed limit: near, lands without overshoot", limit, near, 0.05f, near},
  };
  for (const Case& k : cases) {
    // The table holds the common base class, so this casts across to the interface; it would give
    // null for a component that does not implement it.
    auto* follow = dynamic_cast<Ostwick::CameraSystem::Interfaces::IFollowPosition*>(k.provider);
    // Each case starts from the origin and not from the last result, so their order does not
    // matter.
    const Vec3 got = follow->GetFollowPosition(c, k.desired, k.dt);
    EXPECT_NEAR(Vec3::Distance(got, k.expected), 0.0f, 1e-5f) << k.what << ": " << Text(got);
  }
  // The table accepts a miss of up to 1e-5, which would hide a landing that is slightly off on
  // every frame.
  EXPECT_EQ(limit->GetFollowPosition(c, near, 0.05f), near) << "exactly";
  EXPECT_EQ(smooth->GetFollowPosition(c, near, 0.2f), near) << "exactly";

  Engine::LogRecorder logs;
  curve->maxDistance = 0;
  // A step at the curve's full speed would cover only 0.5 x 10 x 0.02 = 0.1 units, so reaching 7
  // shows that the curve is bypassed.
  EXPECT_EQ(curve->GetFollowPosition(c, {0, 0, 7}, 0.02f), (Vec3{0, 0, 7})) << "no distance to divide by: snaps";
  EXPECT_EQ(curve->GetFollowPosition(c, {0, 0, 8}, 0.02f), (Vec3{0, 0, 8}));
  EXPECT_EQ(logs.Count("maxDistance must be above 0"), 1);
}

TEST(RotateSmoothlyTest, BlendsViewingDirectionsWithinOneUnit) {
  Engine::Runtime runtime;
  RotateSmoothly* rotate = nullptr;
  runtime.LoadSceneNow([&](Engine::Runtime& r) {
    auto& o = r.CreateObject("Camera");
    // With the camera at the origin the points passed below are also the directions from it.
    o.node().SetPosition({0, 0, 0});
    rotate = &o.AddComponent<RotateSmoothly>();
  });
  // Times the step this gives the blend: 10 x 0.025 = 0.25 in the first check and 10 x 0.05 = 0.5
  // in the second.
  rotate->smoothingSpeed = 10;
  // Far points are pulled to one unit: from (0, 0, 1) toward (1, 0, 0), a quarter of the way.
  EXPECT_NEAR(Vec3::Distance(rotate->GetFollowRotation({0, 0, 50}, {20, 0, 0}, 0.025f), {0.25f, 0, 0.75f}), 0, 1e-5f);
  // Points within one unit are used as they are.
  EXPECT_NEAR(Vec3::Distance(rotate->GetFollowRotation({0, 0, 0.5f}, {0.5f, 0, 0}, 0.05f), {0.25f, 0, 0.25f}), 0,
              1e-5f);
  // The blend comes to 10 x 1 = 10 and is cut to 1; without that the point would shoot far past
  // the desired one.
  EXPECT_EQ(rotate->GetFollowRotation({0, 0, 1}, {1, 0, 0}, 1.0f), (Vec3{1, 0, 0})) << "a whole step";
  rotate->forceTeleportOnTargetChange = true;
  // The point comes back at its full distance of 20, not pulled to one unit.
  EXPECT_EQ(rotate->GetFollowRotation({0, 0, 50}, {20, 0, 0}, 0.025f), (Vec3{20, 0, 0})) << "snaps to every point";
  rotate->forceTeleportOnTargetChange = false;
  rotate->SetIsActive(false);
  // Switched off, it passes the desired point through; smoothing would have given (0.25, 0, 0.75).
  EXPECT_EQ(rotate->GetFollowRotation({0, 0, 50}, {20, 0, 0}, 0.025f), (Vec3{20, 0, 0}));
}

TEST_F(CameraProvidersTest, OffsetsTakenOnTheControllersStart) {
  struct Case {
    const char* what;
    Vec3 euler;
    Vec3 offset;
  };
  // The target is straight ahead and below: looking at it is a pitch of 26.565 degrees.
  const float pitch = std::atan2(5.0f, 10.0f) * Engine::Rad2Deg;
  // An offset is the camera's own angles less those of looking at the target, brought near zero: a
  // yaw of 355 becomes -5, and 350 - 26.565 = 323.435 becomes -36.565.
  const Case cases[] = {{"looking straight at the target", {pitch, 0, 0}, {0, 0, 0}},
                        {"tilted further down and turned", {pitch + 10, 355, 0}, {10, -5, 0}},
                        {"tilted up past the seam", {350, 0, 0}, {350 - pitch - 360, 0, 0}}};
  for (const Case& c : cases) {
    // The offset provider comes before the controller and the target provider: the order does not matter.
    Build(
        [&](Engine::Runtime& r, Engine::SceneObject& o) {
          o.node().SetEulerAngles(c.euler);
          o.AddComponent<RotationOffsetRelativeToTarget>();
          o.AddComponent<TeleportTest::TargetStub>().position = {0, 0, 0};
          o.AddComponent<StartPositionOffsetFromTarget>().offsetObject = &Node(r, "Followed", {1, 1, 1});
        },
        /*controllerLast=*/true);
    // Counted after the load but before the tick, because the offsets are worked out on start,
    // within that tick.
    const std::size_t objects = runtime.objectCount();
    runtime.Tick(0.02f);
    EXPECT_NEAR(Vec3::Distance(controller->rotationOffset, c.offset), 0.0f, 1e-3f)
        << c.what << ": " << Text(controller->rotationOffset);
    // The camera's place less that of the followed node: (0, 5, -10) - (1, 1, 1). The turn of the
    // camera has no part in it.
    EXPECT_EQ(controller->positionOffset, (Vec3{-1, 4, -11}));
    EXPECT_EQ(runtime.objectCount(), objects) << "no stand-in object";
  }
  // The log is not cleared between the cases, so this is one message for each of the three.
  EXPECT_EQ(logs.Count("Rotation offset:"), 3);
}

TEST_F(CameraProvidersTest, CustomOffsetOnStartAndOnRequest) {
  CustomPositionOffset* custom = nullptr;
  Build([&](Engine::Runtime&, Engine::SceneObject& o) {
    custom = &o.AddComponent<CustomPositionOffset>();
    custom->offset = {0, 3, -6};
  });
  runtime.Tick(0.02f);
  EXPECT_EQ(controller->positionOffset, (Vec3{0, 3, -6}));
  custom->offset = {1, 1, 1};
  // The controller keeps its own copy, so a new value has to be handed over by the call below.
  EXPECT_EQ(controller->positionOffset, (Vec3{0, 3, -6})) << "later changes do not reach the controller";
  custom->SetOffet();
  EXPECT_EQ(controller->positionOffset, (Vec3{1, 1, 1}));
  // This camera has no target provider, and the look-at point must still be a usable one.
  EXPECT_TRUE(Finite(controller->lastDesiredPosition));
}

}  // namespace
