#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/app/FrameLoop.h"
#include "engine/assets/Json.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/math/Vec3.h"
#include "game/Core/LevelManager.h"
#include "game/GameTypes.h"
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

}  // namespace
