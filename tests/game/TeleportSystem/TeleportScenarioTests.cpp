/*
 * Plays a charge and teleport from touch to settled camera, with the game's components working
 * together in one scene. The fixture builds input, player, camera rig, teleport manager and
 * post-processing, then runs a frame. FingerScript turns finger events into frames; the manager
 * counts charge time from them, and on release the laws decide between a teleport and a logged
 * failure. The tests read the results off shared objects: the clock's time scale, the overlay, the
 * volume, the lens and the player.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Curve.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "game/CameraSystem/CameraController.h"
#include "game/CameraSystem/CameraEffects/CameraShake.h"
#include "game/CameraSystem/CameraEffects/CameraSwooshEffect.h"
#include "game/CameraSystem/CameraEffects/ChromaticAberrationEffect.h"
#include "game/CameraSystem/CameraEffects/MotionBlurEffect.h"
#include "game/TeleportSystem/Effects/Vignette.h"
#include "game/TeleportSystem/Inputs/JoystickInput.h"
#include "game/TeleportSystem/Inputs/StandardDeadZoneLock.h"
#include "game/TeleportSystem/TeleportTestSupport.h"
#include "game/TeleportSystem/Teleportation/DischargeWhileOverloading.h"
#include "game/TeleportSystem/Teleportation/MinimumEnergyLaw.h"
#include "game/TeleportSystem/Teleportation/NoTeleportZone.h"
#include "game/TeleportSystem/Teleportation/SlowdownTime.h"
#include "game/TeleportSystem/Teleportation/StandardTeleport.h"

namespace {

using namespace TeleportTest;
using namespace Ostwick::TeleportSystem::Teleportation;
using Ostwick::CameraSystem::CameraController;
using Ostwick::CameraSystem::CameraEffects::CameraShake;
using Ostwick::CameraSystem::CameraEffects::CameraSwooshEffect;
using Ostwick::CameraSystem::CameraEffects::ChromaticAberrationEffect;
using Ostwick::CameraSystem::CameraEffects::MotionBlurEffect;
using Ostwick::TeleportSystem::Effects::Vignette;
using Ostwick::TeleportSystem::Inputs::JoystickInput;
using Ostwick::TeleportSystem::Inputs::StandardDeadZoneLock;

// The whole charge-and-teleport loop as a player meets it: the ball, a camera rig that follows it, the teleport
// manager with its providers, laws and effects, a vignette overlay and a post-processing volume.
class TeleportScenarioTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the recorder, declared first, is there before the
  // runtime and still there while the runtime shuts down.
  Engine::LogRecorder logs;
  Engine::Runtime runtime;
  Engine::SceneNode* player = nullptr;
  Engine::SceneNode* rig = nullptr;
  Engine::SceneNode* lens = nullptr;
  Engine::SceneObject* overlay = nullptr;
  Engine::PostProcessVolume* volume = nullptr;
  const Vec3 cameraOffset{0, 3, -8};

  void SetUp() override {
    // The flag is static and outlives a scene, so a test that ended in mid-charge could otherwise
    // leave it set for the next.
    CameraShake::constantShake = false;
    runtime.LoadSceneNow([&](Engine::Runtime& r) {
      r.CreateObject("Input").AddComponent<InputManager>();
      player = &r.CreateObject("Player").node();
      player->SetPosition({0, 1.5f, 0});

      auto& camera = r.CreateObject("Camera Rig");
      rig = &camera.node();
      auto& controller = camera.AddComponent<CameraController>();
      controller.updatePosition = true;
      controller.positionOffset = cameraOffset;
      camera.AddComponent<TargetStub>().follow = player;
      auto& shake = camera.AddComponent<CameraShake>();
      // The lens is a child of the rig: following moves the rig, shaking moves the lens's local
      // position, and the tests can tell the two apart.
      auto& lensObject = r.CreateObject("Main Camera", rig);
      lensObject.AddComponent<Engine::Camera>();
      lens = &lensObject.node();
      shake.cameraTransform = lens;

      overlay = &r.CreateObject("Vignette Overlay");
      // Overlay and volume start switched off, so finding them on during the charge proves that an
      // effect did it.
      overlay->SetActive(false);

      auto& teleport = r.CreateObject("Teleport Manager");
      auto& manager = teleport.AddComponent<TeleportManager>();
      manager.thresholdEnergyTime = 0.2f;
      teleport.AddComponent<PreviewManager>();
      auto& energy = teleport.AddComponent<DischargeWhileOverloading>();
      // With this straight line the energy equals the charged fraction, and a maxDistance of 10
      // makes energy 0.48 a jump of 4.8 units.
      energy.chargeCurve = Engine::Curve::Linear(0, 0, 1, 1);
      energy.overloadCurve = Engine::Curve::Linear(0, 0, 1, 0.5f);
      teleport.AddComponent<MinimumEnergyLaw>();
      teleport.AddComponent<NoTeleportZone>();
      auto& standard = teleport.AddComponent<StandardTeleport>();
      standard.objectToBeTeleported = player;
      standard.maxDistance = 10;
      standard.horizontalLimit = 3;
      teleport.AddComponent<JoystickInput>();
      teleport.AddComponent<StandardDeadZoneLock>();
      teleport.AddComponent<CameraSwooshEffect>();
      teleport.AddComponent<SlowdownTime>().slowdownFactor = 0.1f;
      teleport.AddComponent<Vignette>().vignette = overlay;

      auto& fx = r.CreateObject("Post Processing");
      volume = &fx.AddComponent<Engine::PostProcessVolume>();
      volume->SetEnabled(false);
      fx.AddComponent<ChromaticAberrationEffect>();
      fx.AddComponent<MotionBlurEffect>();
    });
    runtime.Tick(0.02f);
  }
};

TEST_F(TeleportScenarioTest, HoldChargesInSlowMotionAndLiftTeleportsToTheClampedLanding) {
  FingerScript script(runtime, 0.02f);
  // The touch-down frame adds no charge: 1 + 5 + 1 + 18 frames pass before the lift, and 24 of
  // them count.
  script.Down({540, 400});
  script.Hold(5);
  EXPECT_FLOAT_EQ(runtime.clock().timeScale(), 0.1f);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_TRUE(volume->enabled());
  EXPECT_NE(lens->localPosition(), Vec3{}) << "the camera shakes while charging";
  script.Move({600, 700});
  script.Hold(18);  // 24 charge frames of 0.02 s of real time in all
  // The landing below is worked out from this time, so the test stops here if it is off. Were the
  // charge slowed with the clock, it would stand near 0.048.
  ASSERT_FLOAT_EQ(TeleportManager::I->currentEnergyTime, 0.48f);
  script.Up();

  // Energy 0.48 along (60, 300): 4.8 units, 78.69 degrees from the right.
  const Vec3 expected{4.8f * 0.19611614f, 1.5f, 4.8f * 0.98058068f};
  // That is about x 0.94 and z 4.71, so the horizontal limit of 3 does not cut in.
  EXPECT_NEAR(Vec3::Distance(player->position(), expected), 0.0f, 1e-4f) << Text(player->position());
  EXPECT_FLOAT_EQ(runtime.clock().timeScale(), 1.0f);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(lens->localPosition(), Vec3{}) << "the constant shake ended";
  EXPECT_TRUE(CameraController::I->isCameraMovementOverriden) << "the swoosh holds the camera";
  EXPECT_EQ(logs.Count("Teleport failed!"), 0);

  const Vec3 held = rig->position();
  script.Hold(3);
  EXPECT_EQ(rig->position(), held) << "frozen for the swoosh delay";
  // The bound of 100 frames, 2 seconds, keeps a swoosh that does not finish from hanging the test.
  for (int i = 0; i < 100 && CameraController::I->isCameraMovementOverriden; ++i) {
    script.Hold();
  }
  EXPECT_NEAR(Vec3::Distance(rig->position(), player->position() + cameraOffset), 0.0f, 1e-4f);
  EXPECT_FALSE(volume->enabled()) << "the motion blur has run out";
  EXPECT_EQ(runtime.stats().errors, 0u);
}

TEST_F(TeleportScenarioTest, ATapIsRefusedAndLogged) {
  FingerScript script(runtime, 0.02f);
  script.Down({540, 400});
  script.Up();
  // Two frames of 0.02 s can charge at most 0.04 s, well under the 0.2 s threshold. The refused
  // release must still leave the clock at normal speed.
  EXPECT_EQ(logs.Count("Teleport failed!"), 1);
  EXPECT_EQ(player->position(), (Vec3{0, 1.5f, 0}));
  EXPECT_FALSE(CameraController::I->isCameraMovementOverriden);
  EXPECT_FLOAT_EQ(runtime.clock().timeScale(), 1.0f);
  EXPECT_EQ(runtime.stats().errors, 0u);
}

}  // namespace
