/*
 * Runs the camera controller in a small scene and checks where the camera's node ends up and which
 * way it faces. The controller, a target and whatever helpers a test adds sit on one object, and
 * the controller draws on those helpers for the target's place, the offsets and the follow step.
 * Tests load the scene first, then set the controller's public fields, then tick the runtime or
 * call the controller directly. The helpers record what they were passed, so a test can check the
 * inputs of a step as well as its result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/CameraSystem/CameraController.h"
#include "game/CameraSystem/Interfaces/IFollowPosition.h"
#include "game/CameraSystem/Interfaces/IFollowRotation.h"
#include "game/CameraSystem/Interfaces/IPositionOffsetProvider.h"
#include "game/CameraSystem/Interfaces/IRotationOffsetProvider.h"
#include "game/CameraSystem/Interfaces/ITargetPositionProvider.h"
#include "game/TeleportSystem/TeleportTestSupport.h"

namespace {

using Engine::Quat;
using Engine::Vec3;
using Ostwick::CameraSystem::CameraController;
namespace I = Ostwick::CameraSystem::Interfaces;

using Target = TeleportTest::TargetStub;

// Goes halfway and remembers the step lengths it was given.
class HalfwayFollow : public Engine::Behaviour, public I::IFollowPosition {
 public:
  // One entry per call, in call order, so the list shows both how often the controller stepped and
  // which phase each step came from.
  std::vector<float> timeTypes;
  Vec3 GetFollowPosition(Vec3 current, Vec3 desired, float timeType) override {
    timeTypes.push_back(timeType);
    return Vec3::Lerp(current, desired, 0.5f);
  }
};

// Hands the desired point back unchanged, so the camera turns fully in one step and the test can
// look at the remembered point on its own.
class RecordingRotationFollow : public Engine::Behaviour, public I::IFollowRotation {
 public:
  std::vector<Vec3> lastSeen;
  Vec3 GetFollowRotation(Vec3 lastDesired, Vec3 desired, float) override {
    lastSeen.push_back(lastDesired);
    return desired;
  }
};

// One component serves both interfaces, so a single AddComponent supplies the position offset and
// the rotation offset.
class Offsets : public Engine::Behaviour, public I::IPositionOffsetProvider, public I::IRotationOffsetProvider {
 public:
  Vec3 GetPositionOffset() override { return {0, 2, -4}; }
  Vec3 GetRotationOffset() override { return {10, 0, 0}; }
};

class Constraint : public Engine::Behaviour {
 public:
  Vec3 shift;
  std::vector<Vec3> received;
  Vec3 Apply(Vec3 desired) {
    // Recorded before the shift is added: a second constraint fed with the first one's result
    // would show up here.
    received.push_back(desired);
    return desired + shift;
  }
};

class CameraControllerTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime;
  CameraController* controller = nullptr;
  Target* target = nullptr;
  Engine::SceneNode* camera = nullptr;

  template <class Extra>
  void Build(Extra&& extra) {
    // Each call loads the scene anew and points the members at the new objects, so pointers kept
    // from an earlier Build must not be used.
    runtime.LoadSceneNow([&](Engine::Runtime& r) {
      auto& o = r.CreateObject("Camera");
      o.node().SetPosition({0, 0, -10});
      camera = &o.node();
      controller = &o.AddComponent<CameraController>();
      target = &o.AddComponent<Target>();
      target->position = {0, 0, 10};
      // Runs last, so the extra components come after the controller and the target on the object.
      extra(o);
    });
  }
  void Build() {
    Build([](Engine::SceneObject&) {});
  }
};

TEST_F(CameraControllerTest, GatesOfThePipeline) {
  struct Case {
    const char* what;
    bool updatePosition, updateRotation, canMove, overridden, targetActive;
    Vec3 position;
    Vec3 forward;
  };
  // The target stands off to the side, so that a turn shows; the offset brings the position back to x = 0.
  const Vec3 start{0, 0, -10};
  const Vec3 targetAt{3, 0, 10};
  const Vec3 ahead{0, 0, 1};
  // The direction is (3, 0, 20) before scaling, a turn of about 8.5 degrees, far above the
  // tolerance of the checks below.
  const Vec3 toTarget = (targetAt - start).Normalized();
  const Case cases[] = {
      {"defaults: the camera never moves on its own", false, false, true, false, true, start, ahead},
      {"position: to the target plus the offset", true, false, true, false, true, {0, 1, 10}, ahead},
      {"canMove off", true, true, false, false, true, start, ahead},
      {"overridden by an effect", true, true, true, true, true, start, ahead},
      {"inactive target: holds, no offset", true, false, true, false, false, start, ahead},
      {"rotation only: turns from a fixed place, toward the target without the offset", false, true, true, false, true,
       start, toTarget},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case, so that no position or turn carries over from the one before.
    Build();
    target->position = targetAt;
    controller->updatePosition = c.updatePosition;
    controller->updateRotation = c.updateRotation;
    controller->canMove = c.canMove;
    controller->isCameraMovementOverriden = c.overridden;
    // Added to the target at (3, 0, 10) this gives (0, 1, 10), the place expected in the position
    // case.
    controller->positionOffset = {-3, 1, 0};
    target->active = c.targetActive;
    runtime.Tick(0.02f);
    // The second frame shows that the result holds: an offset added to the camera's own place
    // would grow with each frame.
    runtime.Tick(0.02f);
    EXPECT_NEAR(Vec3::Distance(camera->position(), c.position), 0.0f, 1e-4f) << c.what;
    EXPECT_NEAR(Vec3::Distance(camera->forward(), c.forward), 0.0f, 1e-4f) << c.what;
  }
}

TEST_F(CameraControllerTest, EachEnabledPhaseStepsWithItsOwnTime) {
  HalfwayFollow* follow = nullptr;
  Build([&](Engine::SceneObject& o) { follow = &o.AddComponent<HalfwayFollow>(); });
  controller->updatePosition = true;
  controller->fixedUpdate = true;
  controller->lateUpdate = true;
  // This frame holds two fixed steps of 0.02 and leaves 0.01 s over; with the next 0.05 that makes
  // 0.06, enough for three.
  runtime.Tick(0.05f);
  runtime.Tick(0.05f);
  // 0.1 s: five fixed steps of 0.02 around two frames of 0.05, each frame's fixed steps first.
  EXPECT_EQ(follow->timeTypes, (std::vector<float>{0.02f, 0.02f, 0.05f, 0.02f, 0.02f, 0.02f, 0.05f}));

  follow->timeTypes.clear();
  controller->fixedUpdate = false;
  controller->lateUpdate = false;
  controller->update = true;
  // Two fixed steps fit into this frame too, but with that phase off only the single step of 0.04
  // may appear.
  runtime.Tick(0.04f);
  EXPECT_EQ(follow->timeTypes, (std::vector<float>{0.04f}));
}

TEST_F(CameraControllerTest, ConstraintsEachSeeTheSamePositionAndTheLastOneWins) {
  Constraint* constraints[2] = {};
  Build([&](Engine::SceneObject& o) {
    constraints[0] = &o.AddComponent<Constraint>();
    constraints[1] = &o.AddComponent<Constraint>();
  });
  constraints[0]->shift = {1, 0, 0};
  constraints[1]->shift = {0, 0, 5};
  for (Constraint* c : constraints) {
    // The order of subscribing decides the outcome, since the result of the last subscriber is the
    // one kept.
    controller->OnGetTargetPosition.Subscribe<&Constraint::Apply>(c);
  }
  controller->positionOffset = {0, 1, 0};
  // Both constraints get (0, 1, 10). The first answers (1, 1, 10), which is dropped; the second
  // answers (0, 1, 15).
  EXPECT_EQ(controller->GetDesiredPosition(true), (Vec3{0, 1, 15}));
  EXPECT_EQ(constraints[0]->received, (std::vector<Vec3>{{0, 1, 10}}));
  EXPECT_EQ(constraints[1]->received, (std::vector<Vec3>{{0, 1, 10}}));
  target->active = false;
  // Without an active target the camera's own place (0, 0, -10) is the base and the offset is left
  // out, so only the last shift of 5 counts.
  EXPECT_EQ(controller->GetDesiredPosition(true), (Vec3{0, 0, -5})) << "constraints apply without a target too";
}

TEST_F(CameraControllerTest, GoToDesiredPositionIgnoresGatesAndFollowAndKeepsTheRotation) {
  HalfwayFollow* follow = nullptr;
  Build([&](Engine::SceneObject& o) { follow = &o.AddComponent<HalfwayFollow>(); });
  // A turn away from the target, so that any look-at done along with the move would change it.
  camera->SetEulerAngles({0, 45, 0});
  controller->canMove = false;
  controller->isCameraMovementOverriden = true;
  controller->positionOffset = {0, 2, 0};
  controller->GoToDesiredPositionImmidiately();
  // The target's (0, 0, 10) plus the offset, reached in one go; the halfway follow would have
  // stopped at (0, 1, 0).
  EXPECT_EQ(camera->position(), (Vec3{0, 2, 10}));
  EXPECT_EQ(camera->rotation(), Quat::Euler(0, 45, 0));
  EXPECT_TRUE(follow->timeTypes.empty());
}

TEST_F(CameraControllerTest, RotationLooksWithTheOffsetAndKeepsItsTurnWithoutADirection) {
  RecordingRotationFollow* follow = nullptr;
  Build([&](Engine::SceneObject& o) {
    o.AddComponent<Offsets>();
    follow = &o.AddComponent<RecordingRotationFollow>();
  });
  // The controller's start runs within this first tick, so the offsets are read only after it.
  runtime.Tick(0.02f);
  EXPECT_EQ(controller->positionOffset, (Vec3{0, 2, -4})) << "offset providers replace the offsets on start";
  EXPECT_EQ(controller->rotationOffset, (Vec3{10, 0, 0}));
  EXPECT_EQ(controller->lastDesiredPosition, (Vec3{0, 2, 6})) << "the first look-at point carries the offset";
  controller->updateRotation = true;
  runtime.Tick(0.02f);
  runtime.Tick(0.02f);
  // The first turn starts from the point set on start, offset included; the second starts from the
  // bare target, which the first turn aimed at.
  EXPECT_EQ(follow->lastSeen, (std::vector<Vec3>{{0, 2, 6}, {0, 0, 10}}));
  EXPECT_EQ(camera->rotation(), Quat::Euler(10, 0, 0)) << "straight at the target, pitched by the offset";

  // With the target on the camera itself the look direction has zero length.
  target->position = camera->position();
  camera->SetEulerAngles({0, 70, 0});
  runtime.Tick(0.02f);
  // The pitch offset of 10 is not added either, or the camera would tip further on every such
  // frame.
  EXPECT_EQ(camera->rotation(), Quat::Euler(0, 70, 0)) << "no look direction: the rotation stays";
}

TEST_F(CameraControllerTest, PublishesTheCameraOfItsObject) {
  Engine::Camera* own = nullptr;
  // The camera component joins after the controller and no frame is run, so it must be published
  // by the end of the load.
  Build([&](Engine::SceneObject& o) { own = &o.AddComponent<Engine::Camera>(); });
  EXPECT_EQ(CameraController::MainCamera.Get(), own);
}

}  // namespace
