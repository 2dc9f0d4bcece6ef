/*
 * Loads the authored teleport scene through the project settings, asset database and scene loader,
 * then plays one long story on it. A charged teleport succeeds, a tap fails, and a charge aimed at
 * the water fails. The steps build on each other: the player stays where the last one left it, and
 * the failure count runs on from 0 to 1 to 2.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/ProjectPhysics.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/CameraSystem/CameraController.h"
#include "game/GameTypes.h"
#include "game/TeleportSystem/TeleportTestSupport.h"
#include "game/TeleportSystem/Teleportation/IGetEnergy.h"
#include "game/TeleportSystem/Teleportation/ITeleport.h"

namespace {

using namespace TeleportTest;

// The authored test scene, loaded from content/ as the game loads it, and played with a scripted finger.
class TeleportTestSceneTest : public ::testing::Test {
 protected:
  Engine::LogRecorder logs;
  Engine::Runtime runtime;
  // Built on the runtime, so declared after it: it is destroyed first, while the runtime still
  // exists.
  std::unique_ptr<Engine::PhysicsWorld> physics;
  std::unique_ptr<Engine::AssetDatabase> assets;

  void SetUp() override {
    // The scene's lane breaks into debris, so it names components of every part of the game.
    Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
    const std::filesystem::path content = std::filesystem::path(OST_SOURCE_DIR) / "content";
    const auto settings = Engine::ProjectSettings::Load(content / "project.json", "project.json");
    // One settings object feeds both the physics world and the asset database, so the two work
    // from the same project file.
    physics = std::make_unique<Engine::PhysicsWorld>(runtime, Engine::ToPhysicsSettings(settings));
    assets = std::make_unique<Engine::AssetDatabase>(content, settings.layers);
    Engine::SceneLoader loader(*assets);
    runtime.LoadSceneNow(Engine::SceneLoader::Builder(loader.Prepare("scenes/TeleportTest.json")));
    runtime.Tick(1.0f / 60);
  }
};

TEST_F(TeleportTestSceneTest, LoadsCleanAndPlaysTheChargeCycle) {
  for (const auto& line : logs.lines()) {
    EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
  }
  Engine::SceneNode& player = runtime.FindObject("Player")->node();
  // This node and the vignette below are each found as the first child of a named object, so
  // reordering those children in the scene breaks the test.
  Engine::SceneNode& lens = runtime.FindObject("Camera Rig")->node().GetChild(0)->sceneObject().node();
  FingerScript script(runtime, 1.0f / 60);
  script.Down({540, 500});
  script.Hold(10);
  EXPECT_FLOAT_EQ(runtime.clock().timeScale(), 0.1f);
  EXPECT_TRUE(runtime.FindObject("UI")->node().GetChild(0)->sceneObject().activeSelf()) << "the vignette shows";
  EXPECT_NE(lens.localPosition(), Vec3{}) << "the camera shakes";
  script.Move({560, 800});
  script.Hold(20);
  script.Up();
  // Curves and distances belong to the scene, so bounds are checked instead of an exact landing.
  EXPECT_GT(player.position().z, 3.0f);
  EXPECT_LE(std::abs(player.position().x), 3.0f);
  EXPECT_EQ(logs.Count("Teleport failed!"), 0);
  script.Hold(60);
  const Vec3 behind = player.position() + Ostwick::CameraSystem::CameraController::I->positionOffset;
  EXPECT_NEAR(Vec3::Distance(Ostwick::CameraSystem::CameraController::I->node().position(), behind), 0.0f, 1e-3f)
      << "the camera has swooshed after the ball";

  script.Down({540, 500});
  script.Up();
  EXPECT_EQ(logs.Count("Teleport failed!"), 1) << "a tap is too short";

  // A charge whose landing falls on the water strip (z 24..28): the ball is placed so that it does.
  script.Down({540, 500});
  script.Hold(20);
  Engine::SceneObject& manager = *runtime.FindObject("Teleport Manager");
  const float energy = manager.GetComponent<Ostwick::TeleportSystem::Teleportation::IGetEnergy>()->GetCurrentEnergy();
  const float landingZ =
      manager.GetComponent<Ostwick::TeleportSystem::Teleportation::ITeleport>()->GetTeleportPosition(energy).z;
  // The landing moves one for one with the player's z. A landing at 12, say, would shift the
  // player by 14 and come out at 26, the middle of the strip, with 2 units to spare on either
  // side.
  player.SetPosition(player.position() + Vec3{0, 0, 26.0f - landingZ});
  const Vec3 before = player.position();
  script.Up();
  // The count includes the tap's failure, so 2 means exactly one more.
  EXPECT_EQ(logs.Count("Teleport failed!"), 2) << "no landing on the water";
  EXPECT_EQ(player.position(), before);
  EXPECT_EQ(runtime.stats().errors, 0u);
}

}  // namespace
