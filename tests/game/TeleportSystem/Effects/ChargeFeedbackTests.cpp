/*
 * Checks what four effects do to the clock, an overlay and two post-processing volumes while a
 * finger charges and releases a teleport. Build loads a scene with the manager and the effects, a
 * FingerScript then presses, holds and lifts at a chosen frame length, and the tests read the
 * results between those steps. The screen effects work on the volume of their own object, so when
 * they share one, the order in which they were added decides its final state. The last test loads
 * its own scene, without volumes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Curve.h"
#include "engine/render/PostProcessVolume.h"
#include "game/CameraSystem/CameraEffects/ChromaticAberrationEffect.h"
#include "game/CameraSystem/CameraEffects/MotionBlurEffect.h"
#include "game/TeleportSystem/Effects/Vignette.h"
#include "game/TeleportSystem/TeleportTestSupport.h"
#include "game/TeleportSystem/Teleportation/GetEnergyWithoutOverloading.h"
#include "game/TeleportSystem/Teleportation/SlowdownTime.h"

namespace {

using namespace TeleportTest;
using Ostwick::CameraSystem::CameraEffects::ChromaticAberrationEffect;
using Ostwick::CameraSystem::CameraEffects::MotionBlurEffect;
using Ostwick::TeleportSystem::Effects::Vignette;
using Ostwick::TeleportSystem::Teleportation::GetEnergyWithoutOverloading;
using Ostwick::TeleportSystem::Teleportation::SlowdownTime;

// The four effects listening to a manager whose energy is the charge fraction (full after 1 s).
class ChargeFeedbackTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime;
  // These pointers refer to the scene that Build loaded last. They are null before it runs, and a
  // further call replaces them.
  SlowdownTime* slowdown = nullptr;
  Vignette* vignette = nullptr;
  ChromaticAberrationEffect* aberration = nullptr;
  MotionBlurEffect* blur = nullptr;
  Engine::PostProcessVolume* aberrationVolume = nullptr;
  Engine::PostProcessVolume* blurVolume = nullptr;
  Engine::SceneObject* overlay = nullptr;

  // With sharedVolume both effects sit on one object and both volume pointers name the same
  // component. With blurFirst the motion blur is added before the aberration, which also puts its
  // release handler first.
  void Build(bool sharedVolume = false, bool blurFirst = false) {
    runtime.LoadSceneNow([&](Engine::Runtime& r) {
      r.CreateObject("Input").AddComponent<InputManager>();
      auto& o = r.CreateObject("Teleport Manager");
      o.AddComponent<TeleportManager>();
      // A straight line from 0 to 1 makes the energy equal to the charge time in seconds, so the
      // expected values can be read off the frames.
      o.AddComponent<GetEnergyWithoutOverloading>().chargeCurve = Engine::Curve::Linear(0, 0, 1, 1);
      slowdown = &o.AddComponent<SlowdownTime>();
      slowdown->slowdownFactor = 0.2f;
      overlay = &r.CreateObject("Vignette Overlay");
      // The overlay starts hidden, so finding it active shows that the vignette switched it on.
      overlay->SetActive(false);
      vignette = &o.AddComponent<Vignette>();
      vignette->vignette = overlay;
      auto& fx = r.CreateObject("Post Processing");
      auto& fx2 = sharedVolume ? fx : r.CreateObject("Motion Blur");
      aberrationVolume = &fx.AddComponent<Engine::PostProcessVolume>();
      blurVolume = sharedVolume ? aberrationVolume : &fx2.AddComponent<Engine::PostProcessVolume>();
      if (blurFirst) {
        blur = &fx2.AddComponent<MotionBlurEffect>();
      }
      aberration = &fx.AddComponent<ChromaticAberrationEffect>();
      aberration->maxIntensity = 0.8f;
      if (!blurFirst) {
        blur = &fx2.AddComponent<MotionBlurEffect>();
      }
      blur->motionBlurTime = 0.5f;
    });
    // Both volumes start off for the same reason: one found enabled was enabled by an effect.
    aberrationVolume->SetEnabled(false);
    blurVolume->SetEnabled(false);
  }
};

TEST_F(ChargeFeedbackTest, SlowMotionKeepsFiftyFixedStepsPerRealSecond) {
  Build();
  FingerScript script(runtime, 0.02f);
  script.Down({0, 0});
  EXPECT_FLOAT_EQ(runtime.clock().timeScale(), 0.2f);
  // The fixed step shrinks with the time scale: 0.02 * 0.2 = 0.004.
  EXPECT_FLOAT_EQ(runtime.clock().fixedDeltaTime(), 0.004f);
  // Counted from here, because the touch-down frame may already have run fixed steps.
  const auto steps = runtime.stats().fixedSteps;
  script.Hold(50);
  // Fifty frames of 0.02 s are one real second, or 0.2 s of game time, which holds 50 steps of
  // 0.004 s. A step left at 0.02 s would give about 10. The tolerance of one allows for rounding
  // in the accumulated time.
  EXPECT_NEAR(static_cast<double>(runtime.stats().fixedSteps - steps), 50.0, 1.0) << "one real second of charging";
  script.Up();
  EXPECT_FLOAT_EQ(runtime.clock().timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(runtime.clock().fixedDeltaTime(), 0.02f);
}

TEST_F(ChargeFeedbackTest, VignetteAndAberrationFollowTheCharge) {
  Build();
  FingerScript script(runtime, 0.25f);
  script.Down({0, 0});
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_TRUE(aberrationVolume->enabled());
  // Two frames of 0.25 s charge for 0.5 s of real time, although the game runs at a fifth of its
  // speed; 0.5 * 0.8 = 0.4. Charging in game time would give 0.08.
  script.Hold(2);
  EXPECT_FLOAT_EQ(aberrationVolume->profile.chromaticAberration.intensity, 0.4f) << "energy 0.5 of max 0.8";
  script.Up();
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(aberrationVolume->enabled());
  EXPECT_EQ(aberrationVolume->profile.chromaticAberration.intensity, 0.0f);
}

TEST_F(ChargeFeedbackTest, ASecondReleaseRestartsTheMotionBlur) {
  Build();
  FingerScript script(runtime, 0.05f);
  script.Down({0, 0});
  script.Up();
  EXPECT_TRUE(blurVolume->enabled());
  script.Down({0, 0});  // 0.1 s after the first release
  script.Up();
  int framesOn = 0;
  while (blurVolume->enabled() && framesOn < 100) {
    script.Hold();
    ++framesOn;
  }
  // The second release comes two frames after the first. If the first release's timer still
  // counted, the volume would go off after 8 frames instead of 10.
  EXPECT_EQ(framesOn, 10) << "0.5 s after the second release, in frames of 0.05 s";
}

TEST_F(ChargeFeedbackTest, ASharedVolumeEndsTheReleaseAsItsLastHandlerLeftIt) {
  struct Case {
    bool blurFirst;
    bool enabledAfterRelease;
  };
  // On release the aberration switches the volume off and the blur switches it on. With the blur
  // last it stays on; with the blur first the aberration has the last word.
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    Build(true, c.blurFirst);
    FingerScript script(runtime);
    script.Down({0, 0});
    script.Up();
    EXPECT_EQ(aberrationVolume->enabled(), c.enabledAfterRelease) << (c.blurFirst ? "blur first" : "blur last");
  }
}

TEST_F(ChargeFeedbackTest, AScreenEffectWithoutItsVolumeIsReportedAndSkipped) {
  // Created before the scene loads, so that messages logged during loading are recorded too.
  Engine::LogRecorder logs;
  runtime.LoadSceneNow([&](Engine::Runtime& r) {
    r.CreateObject("Input").AddComponent<InputManager>();
    r.CreateObject("Teleport Manager").AddComponent<TeleportManager>();
    auto& fx = r.CreateObject("Bare Effects");
    fx.AddComponent<ChromaticAberrationEffect>();
    fx.AddComponent<MotionBlurEffect>();
  });
  FingerScript script(runtime);
  script.Down({0, 0});
  script.Hold();
  script.Up();
  int reports = 0;
  for (const auto& line : logs.lines()) {
    // A line counts when it names both the object and the missing component. Two in all means one
    // report per effect for the whole cycle, not one per event or frame.
    reports += line.text.find("'Bare Effects'") != std::string::npos &&
               line.text.find("PostProcessVolume") != std::string::npos;
  }
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(runtime.stats().errors, 0u) << "nothing fails along the cycle";
}

}  // namespace
