#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/FrameLoop.h"
#include "engine/assets/Json.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/Autoplay/AutoplayBot.h"
#include "game/CameraSystem/CameraController.h"
#include "game/Core/LevelManager.h"
#include "game/GameLaunch.h"
#include "game/GameTypes.h"
#include "game/TeleportSystem/Inputs/TapInput.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"
#include "tests/engine/assets/TempFolder.h"

namespace {

using Engine::Json;
using Engine::Vec3;

// The first level played by the runner with the shipped script of a long charge (frames 60 to 125): where the camera
// rig stands against the ball before, during and after the charge.
class CameraScenarioTest : public ::testing::Test {
 protected:
  struct Moment {
    Vec3 rig;
    Vec3 player;
    Json dump;
  };

  Moment RunTo(int frames) {
    Engine::RunnerOptions o;
    o.sceneFile = std::string(OST_SOURCE_DIR) + "/content/scenes/Level1.json";
    o.headless = true;
    o.frames = frames;
    o.contentDir = std::string(OST_SOURCE_DIR) + "/content";
    o.script = std::string(OST_SOURCE_DIR) + "/content/scripts/camera-lead.json";
    const std::string name = std::to_string(frames);
    o.dump = (folder.path() / (name + ".json")).string();
    o.dataDir = (folder.path() / (name + "-data")).string();
    Engine::FrameLoop runner(o);
    runner.SetSetup([](Engine::Runtime&, const Engine::ProjectSettings&) { Ostwick::Core::LevelManager::Reset(); });
    const Engine::RunReport report = runner.Run();
    EXPECT_EQ(report.errors, 0u) << "frame " << frames;
    Moment m;
    m.dump = Json::parse(folder.Read(name + ".json"));
    for (const Json& object : m.dump.at("objects")) {
      const std::string path = object.at("path");
      const Json& p = object.at("position");
      const Vec3 at{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
      if (path == "Level Setup/Camera Rig") {
        m.rig = at;
      } else if (path == "Level Setup/Player") {
        m.player = at;
      }
    }
    return m;
  }

  // A NaN or an infinity reaches the dump as null among numbers.
  static void ExpectNoNonFinite(const Json& value, const std::string& where) {
    if (value.is_number_float()) {
      EXPECT_TRUE(std::isfinite(value.get<double>())) << where;
    } else if (value.is_array()) {
      bool numbers = false;
      bool nulls = false;
      for (const Json& v : value) {
        numbers = numbers || v.is_number();
        nulls = nulls || v.is_null();
      }
      EXPECT_FALSE(numbers && nulls) << where << ": " << value.dump();
      for (const Json& v : value) {
        ExpectNoNonFinite(v, where);
      }
    } else if (value.is_object()) {
      for (const auto& [key, v] : value.items()) {
        ExpectNoNonFinite(v, where + "/" + key);
      }
    }
  }

  TestSupport::TempFolder folder;
  Engine::LogRecorder quiet;
};

TEST_F(CameraScenarioTest, TheCameraLeadsTowardTheJumpWhileChargingAndComesBackAfter) {
  Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
  const Moment before = RunTo(58);
  const Moment charging = RunTo(122);
  const Moment after = RunTo(200);
  const auto ahead = [](const Moment& m) { return m.rig.z - m.player.z; };
  const auto above = [](const Moment& m) { return m.rig.y - m.player.y; };

  ASSERT_GT(after.player.z, charging.player.z + 8) << "the charge ended in a jump";
  EXPECT_GT(ahead(charging), ahead(before) + 1.5f) << "led toward the landing point";
  EXPECT_GT(above(charging), above(before) + 0.3f) << "and widened the view";
  EXPECT_NEAR(ahead(after), ahead(before), 0.5f) << "back behind the ball";
  EXPECT_NEAR(above(after), above(before), 0.1f);
  for (const Moment* m : {&before, &charging, &after}) {
    EXPECT_LE(std::abs(m->rig.x), 1.2f + 1e-4f) << "within the lane's sides";
    ExpectNoNonFinite(m->dump, "dump");
  }
}

// A full jump straight ahead, sometimes a short one right after it, then a long charge with the finger held still,
// begun while the camera is still on its way (or once it has settled); the camera leads toward the landing point of
// that aim. Aimed through the moving camera, the still finger's aim turned by up to 130 degrees as the camera moved;
// and after jumps in quick succession the camera, pulled by two glides and the pipeline at once, jumped by 1.4 units
// from one frame to the next.
class HeldChargeTest : public ::testing::Test {
 protected:
  struct Touch {
    std::int64_t down;
    std::int64_t up;
    Engine::Vec2 at;
  };
  struct Frame {
    Vec3 rig;
    Vec3 aim;
  };

  // The frames of the last touch's charge, from its second frame on (the first reads the touch-down's position).
  std::vector<Frame> Play(const std::vector<Touch>& touches) {
    Engine::RunnerOptions o;
    o.sceneFile = std::string(OST_SOURCE_DIR) + "/content/scenes/Level1.json";
    o.headless = true;
    o.frames = static_cast<int>(touches.back().up) + 10;
    o.contentDir = std::string(OST_SOURCE_DIR) + "/content";
    o.dataDir = (folder.path() / ("data-" + std::to_string(++_runs))).string();
    const Touch& last = touches.back();
    std::vector<Frame> held;
    Engine::FrameLoop runner(o);
    runner.SetSetup([](Engine::Runtime&, const Engine::ProjectSettings&) { Ostwick::Core::LevelManager::Reset(); });
    runner.SetInputSource([&](Engine::Runtime& runtime, Engine::Input& input, std::int64_t frame) {
      constexpr std::int64_t FingerId = 3;
      if (frame == 10) {
        input.KeyDown(Engine::Key::Space);
      } else if (frame == 11) {
        input.KeyUp(Engine::Key::Space);
      }
      for (const Touch& t : touches) {
        if (frame == t.down) {
          input.FingerDown(FingerId, t.at);
        } else if (frame == t.up) {
          input.FingerUp(FingerId);
        }
      }
      const auto* manager = Ostwick::TeleportSystem::Teleportation::TeleportManager::I.Get();
      auto* tap = runtime.FindFirstActive<Ostwick::TeleportSystem::Inputs::TapInput>();
      if (frame > last.down + 1 && frame < last.up && manager != nullptr && manager->isCharging() && tap != nullptr) {
        held.push_back({Ostwick::CameraSystem::CameraController::I->node().position(), tap->GetInput()});
      }
    });
    const Engine::RunReport report = runner.Run();
    EXPECT_EQ(report.errors, 0u);
    return held;
  }

  TestSupport::TempFolder folder;
  Engine::LogRecorder quiet;

 private:
  int _runs = 0;
};

TEST_F(HeldChargeTest, AStillFingerHoldsItsAimAndTheCameraMovesSmoothly) {
  Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
  const Touch full{60, 125, {540, 1150}};
  const Touch quick{126, 142, {560, 1200}};
  struct Case {
    const char* what;
    std::vector<Touch> touches;
  };
  // The long charges run past the full charge into the overload.
  const Case cases[] = {
      {"jumps in quick succession, then a long charge", {full, quick, {152, 332, {700, 900}}}},
      {"a long charge while the camera is on its way, ahead and right", {full, {135, 315, {700, 900}}}},
      {"a long charge while the camera is on its way, ahead and left", {full, {131, 311, {400, 800}}}},
      {"a long charge once the camera has settled", {full, {160, 340, {700, 900}}}},
  };
  // Degrees between two aims, on the screen-facing plane the direction is read on.
  const auto between = [](Vec3 a, Vec3 b) {
    const float cross = a.x * b.y - a.y * b.x;
    const float dot = a.x * b.x + a.y * b.y;
    return std::abs(std::atan2(cross, dot)) * 57.29578f;
  };
  for (const Case& c : cases) {
    const std::vector<Frame> held = Play(c.touches);
    ASSERT_GT(held.size(), 150u) << c.what;
    float turn = 0.0f;
    float jerk = 0.0f;
    for (std::size_t i = 1; i < held.size(); ++i) {
      turn = std::max(turn, between(held[i].aim, held[0].aim));
      if (i >= 2) {
        const Vec3 step = held[i].rig - held[i - 1].rig;
        const Vec3 before = held[i - 1].rig - held[i - 2].rig;
        jerk = std::max(jerk, Vec3::Distance(step, before));
      }
    }
    EXPECT_LT(turn, 0.5f) << c.what << ": the still finger's aim, in degrees";
    // The glide after a jump speeds up and slows down by up to 0.3 units per frame at 60 frames a second.
    EXPECT_LT(jerk, 0.4f) << c.what << ": the change of the camera's step from one frame to the next";
  }
}

// Level 12 played by the autoplay up to its jump through the tall triple wall, which lands the ball just past the
// wall; then either the autoplay plays on, or a long charge begins at once and the finger is held still. The ball is
// out of sight while the sight line from the camera to it runs through a block, or while the camera's lead toward the
// landing point has taken it off the picture: for over 80 frames of the long charge once, while the camera's swoosh,
// slowed down by the charge, held the camera on the near side of the wall, and the lead then passed over the ball.
class BallInViewTest : public ::testing::Test {
 protected:
  // The longest run of frames, from the jump through the wall on, in which the ball was hidden.
  int LongestHidden(bool chargeAtOnce) {
    Engine::RunnerOptions o;
    o.sceneIndex = 11;
    o.headless = true;
    o.frames = 1200;
    o.contentDir = std::string(OST_SOURCE_DIR) + "/content";
    o.dataDir = (folder.path() / (chargeAtOnce ? "charge" : "play")).string();
    Ostwick::Autoplay::AutoplayBot bot({Ostwick::Autoplay::AutoplayBot::Goal::Win, false});
    std::int64_t jumped = -1;
    float lastZ = 0.0f;
    int run = 0;
    int longest = 0;
    Engine::FrameLoop runner(o);
    runner.SetSetup(Ostwick::LaunchSetup(o));
    runner.SetInputSource([&](Engine::Runtime& runtime, Engine::Input& input, std::int64_t frame) {
      const Engine::SceneObject* wall = runtime.FindObject("Wall High");
      const auto* tap = runtime.FindFirstActive<Ostwick::TeleportSystem::Inputs::TapInput>();
      if (wall == nullptr || tap == nullptr || !tap->centerObject) {
        bot.Feed(runtime, input, frame);
        return;
      }
      const Vec3 ball = tap->centerObject->position();
      const float wallZ = wall->node().position().z;
      if (jumped < 0 && lastZ < wallZ && ball.z > wallZ) {
        jumped = frame;
      }
      lastZ = ball.z;
      if (jumped < 0 || !chargeAtOnce) {
        bot.Feed(runtime, input, frame);
      } else if (frame == jumped) {
        input.FingerDown(FingerId, {540, 1500});
      } else if (frame == jumped + 150) {
        input.FingerUp(FingerId);
      }
      if (jumped < 0) {
        return;
      }
      if (frame < jumped + 150) {
        run = Hidden(runtime, ball) ? run + 1 : 0;
        longest = std::max(longest, run);
      } else {
        input.RequestQuit();
      }
    });
    runner.Run();
    EXPECT_GE(jumped, 0) << "the autoplay jumped through the triple wall";
    return longest;
  }

  // Off the picture, or both the ball's centre and its top behind a block, as the camera sees them.
  static bool Hidden(const Engine::Runtime& runtime, Vec3 ball) {
    const Engine::Camera* camera = Ostwick::CameraSystem::CameraController::MainCamera.Get();
    const float low = camera->WorldToScreenPoint(ball - Vec3{0, 0.3f, 0}).y;
    const float high = camera->WorldToScreenPoint(ball + Vec3{0, 0.3f, 0}).y;
    if (high < 0.0f || low > static_cast<float>(camera->pixelHeight())) {
      return true;
    }
    const Engine::PhysicsWorld* world = Engine::PhysicsWorld::Find(runtime);
    const auto obstacle = world->LayerIndex("Obstacle");
    const Vec3 eye = camera->position();
    for (const Vec3 at : {ball, ball + Vec3{0, 0.45f, 0}}) {
      const Vec3 ray = at - eye;
      if (!world->Raycast(eye, ray.Normalized(), ray.Length() - 0.5f, Engine::LayerBits().With(*obstacle))) {
        return false;
      }
    }
    return true;
  }

  static constexpr std::int64_t FingerId = 5;
  TestSupport::TempFolder folder;
  Engine::LogRecorder quiet;
};

TEST_F(BallInViewTest, ThroughTheTripleWallTheBallIsSoonSeenAgain) {
  Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
  // The ball lands less than a unit past the wall: it is hidden until it has run on about a unit and a half and the
  // camera has caught up with the jump, at 60 frames a second.
  EXPECT_LE(LongestHidden(false), 20) << "the autoplay playing on";
  EXPECT_LE(LongestHidden(true), 26) << "a long charge begun at once";
}

}  // namespace
