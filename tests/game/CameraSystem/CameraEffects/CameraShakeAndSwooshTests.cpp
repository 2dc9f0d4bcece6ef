#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/math/Curve.h"
#include "game/CameraSystem/CameraController.h"
#include "game/CameraSystem/CameraEffects/CameraShake.h"
#include "game/CameraSystem/CameraEffects/CameraSwooshEffect.h"
#include "game/CameraSystem/Interfaces/ITargetPositionProvider.h"
#include "game/TeleportSystem/TeleportTestSupport.h"

namespace {

using Engine::Vec3;
using Ostwick::CameraSystem::CameraController;
using Ostwick::CameraSystem::CameraEffects::CameraShake;
using Ostwick::CameraSystem::CameraEffects::CameraSwooshEffect;

using Target = TeleportTest::TargetStub;

// Frames of 1/32 s, which add up exactly.
constexpr float Frame = 1.0f / 32.0f;

// A camera rig (controller and shake, the shaken node below it) and a swoosh on a teleport object.
class CameraEffectsTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime;
  CameraController* controller = nullptr;
  CameraShake* shake = nullptr;
  CameraSwooshEffect* swoosh = nullptr;
  Target* target = nullptr;
  Engine::SceneNode* shaken = nullptr;

  void SetUp() override {
    CameraShake::constantShake = false;
    runtime.LoadSceneNow([&](Engine::Runtime& r) {
      auto& rig = r.CreateObject("Camera");
      controller = &rig.AddComponent<CameraController>();
      target = &rig.AddComponent<Target>();
      shake = &rig.AddComponent<CameraShake>();
      shaken = &r.CreateObject("Shaken", &rig.node()).node();
      shake->cameraTransform = shaken;
      shake->magnitude = 0.5f;
      shake->constantShakeMagnitude = 0.25f;
      swoosh = &r.CreateObject("Teleport Manager").AddComponent<CameraSwooshEffect>();
    });
    runtime.Tick(Frame);
  }
  // Frames until the condition holds (at most 1000).
  template <class F>
  int FramesUntil(F&& done) {
    int frames = 0;
    while (!done() && frames < 1000) {
      runtime.Tick(Frame);
      ++frames;
    }
    return frames;
  }
  bool AtRest(Vec3 rest) const { return shaken->localPosition() == rest; }
};

TEST_F(CameraEffectsTest, TimedShakeCountsRealTime) {
  shake->duration = 0.125f;
  for (float timeScale : {1.0f, 0.1f}) {
    runtime.clock().SetTimeScale(timeScale);
    runtime.Tick(Frame);
    shake->Shake();
    EXPECT_FALSE(AtRest({}));
    EXPECT_LE(std::max({std::abs(shaken->localPosition().x), std::abs(shaken->localPosition().y),
                        std::abs(shaken->localPosition().z)}),
              0.5f);
    EXPECT_EQ(FramesUntil([&] { return AtRest({}); }), 4) << "time scale " << timeScale;
  }
}

TEST_F(CameraEffectsTest, ZeroDurationRestoresAtOnce) {
  shaken->SetLocalPosition({0.5f, 0, 0});
  shake->Shake(0.0f, 3.0f);
  EXPECT_TRUE(AtRest({0.5f, 0, 0}));
}

TEST_F(CameraEffectsTest, ConstantShakeRunsUntilStoppedThenRestores) {
  shake->ConstantShake();
  EXPECT_TRUE(CameraShake::constantShake);
  for (int i = 0; i < 5; ++i) {
    runtime.Tick(Frame);
    EXPECT_FALSE(AtRest({}));
    EXPECT_LE(shaken->localPosition().Length(), 0.25f * 1.7321f);
  }
  CameraShake::StopConstantShake();
  runtime.Tick(Frame);
  EXPECT_TRUE(AtRest({}));
}

// A new charge within the shake after a swoosh: the second shake once took the first one's offset for the rest, and
// the camera kept it for the rest of the scene.
TEST_F(CameraEffectsTest, OverlappingShakesAllReturnToTheTrueRest) {
  shake->duration = 0.25f;
  shake->Shake();
  runtime.Tick(Frame);
  shake->ConstantShake();
  for (int i = 0; i < 16; ++i) {
    runtime.Tick(Frame);
    EXPECT_FALSE(AtRest({})) << "the constant shake holds on past the timed one";
  }
  CameraShake::StopConstantShake();
  runtime.Tick(Frame);
  EXPECT_TRUE(AtRest({}));

  // The other way round: the constant shake ends first, the timed one restores.
  shake->ConstantShake();
  runtime.Tick(Frame);
  shake->Shake();
  CameraShake::StopConstantShake();
  runtime.Tick(Frame);
  EXPECT_FALSE(AtRest({}));
  FramesUntil([&] { return AtRest({}); });
  runtime.Tick(Frame);
  EXPECT_TRUE(AtRest({}));
}

// A charge begun right after a teleport slows the game down; a swoosh in scaled time then held the camera where the
// jump had left it for the whole charge.
TEST_F(CameraEffectsTest, SwooshFreezesGlidesAndShakesInRealTime) {
  swoosh->delayTime = 0.25f;
  swoosh->effectTime = 0.5f;
  swoosh->effectCurve = Engine::Curve::Linear(0, 0, 1, 1);
  shake->duration = 0.125f;
  struct Timing {
    int frozen;
    int overridden;
    int shaking;
  };
  auto measure = [&](float timeScale) {
    runtime.clock().SetTimeScale(timeScale);
    controller->node().SetPosition({0, 0, 0});
    target->position = {0, 0, 10};
    swoosh->ApplyEffect();
    Timing t{};
    EXPECT_TRUE(controller->isCameraMovementOverriden);
    t.frozen = FramesUntil([&] { return controller->node().position() != Vec3{}; });
    t.overridden = t.frozen + FramesUntil([&] { return !controller->isCameraMovementOverriden; });
    EXPECT_EQ(controller->node().position(), (Vec3{0, 0, 10}));
    t.shaking = FramesUntil([&] { return AtRest({}); });
    return t;
  };
  const Timing normal = measure(1.0f);
  const Timing slow = measure(0.1f);
  EXPECT_EQ(normal.frozen, 8);
  EXPECT_EQ(normal.overridden, 8 + 16);
  EXPECT_EQ(slow.frozen, normal.frozen);
  EXPECT_EQ(slow.overridden, normal.overridden);
  EXPECT_EQ(slow.shaking, normal.shaking);
  EXPECT_EQ(normal.shaking, 4);
}

// Teleports in quick succession: two swooshes at once both wrote the camera's place, the first to end handed the
// camera back to the pipeline while the second still glided, and the two pulled the camera apart.
TEST_F(CameraEffectsTest, ASwooshDuringASwooshTakesOverFromWhereTheCameraIs) {
  swoosh->delayTime = 0.125f;
  swoosh->effectTime = 0.5f;
  swoosh->effectCurve = Engine::Curve::Linear(0, 0, 1, 1);
  controller->node().SetPosition({0, 0, 0});
  target->position = {0, 0, 10};
  swoosh->ApplyEffect();
  FramesUntil([&] { return controller->node().position().z > 4.0f; });
  const Vec3 taken = controller->node().position();
  target->position = {0, 0, 20};
  swoosh->ApplyEffect();
  int frames = 0;
  int shakes = 0;
  float last = taken.z;
  while (controller->isCameraMovementOverriden && frames < 100) {
    runtime.Tick(Frame);
    ++frames;
    EXPECT_GE(controller->node().position().z, last) << "frame " << frames << ": only the second swoosh moves it";
    last = controller->node().position().z;
    shakes += controller->isCameraMovementOverriden && !AtRest({}) ? 1 : 0;
  }
  EXPECT_EQ(frames, 4 + 16) << "held until the second swoosh ends";
  EXPECT_EQ(controller->node().position(), (Vec3{0, 0, 20}));
  EXPECT_EQ(shakes, 0) << "the first swoosh's closing shake never comes";
}

TEST_F(CameraEffectsTest, AnOvershootingCurvePassesTheTargetAndAMovingTargetIsChased) {
  swoosh->delayTime = 0.0f;
  swoosh->effectTime = 0.25f;
  swoosh->effectCurve = Engine::Curve();
  swoosh->effectCurve.AddKey(0, 0);
  swoosh->effectCurve.AddKey(0.5f, 1.3f);
  swoosh->effectCurve.AddKey(1, 1);
  controller->node().SetPosition({0, 0, 0});
  target->position = {0, 0, 10};
  swoosh->ApplyEffect();
  float furthest = 0;
  int frames = 0;
  while (controller->isCameraMovementOverriden && frames++ < 100) {
    runtime.Tick(Frame);
    furthest = std::max(furthest, controller->node().position().z);
    if (frames <= 3) {
      target->position.z += 0.5f;
    }
  }
  EXPECT_GT(furthest, target->position.z + 2.0f) << "beyond the desired position";
  EXPECT_FLOAT_EQ(controller->node().position().z, target->position.z) << "ends on the moved target";
}

}  // namespace
