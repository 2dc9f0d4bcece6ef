/*
 * Runs the game loop headless on a scripted input file and checks the scene dump it writes. Run
 * stores the script in a temporary folder, plays it and parses the dump; the lookup helpers then
 * find objects by path, components by type and materials by name. The single test makes two runs
 * that differ in the finger's release and two extra frames, so it compares the look during a
 * charge with the look after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/FrameLoop.h"
#include "engine/assets/Json.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/Core/LevelManager.h"
#include "game/GameTypes.h"
#include "tests/engine/assets/TempFolder.h"

namespace {

using Engine::Json;

// The charge-look test lane run the way the executable runs it: START at frame 10, the ball runs at the wall, and a
// short charge from frame 130 puts the landing on the wall's middle block. One run ends while the finger is still held,
// one just after it is lifted (too early to teleport, so the block stays).
class ChargeLookScenario : public ::testing::Test {
 protected:
  // The scene file names its components by type, so the game's types have to be registered before
  // a run loads it.
  ChargeLookScenario() { Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared()); }

  // The name prefixes the script, the dump and the data folder, so two runs in one test share
  // neither files nor stored settings.
  Json Run(const std::string& name, const std::string& script) {
    folder.Write(name + "-input.json", script);
    Engine::RunnerOptions o;
    o.sceneFile = std::string(OST_SOURCE_DIR) + "/content/scenes/ChargeLookTest.json";
    o.headless = true;
    o.contentDir = std::string(OST_SOURCE_DIR) + "/content";
    o.script = (folder.path() / (name + "-input.json")).string();
    o.dump = (folder.path() / (name + ".json")).string();
    o.dataDir = (folder.path() / (name + "-data")).string();
    Engine::FrameLoop runner(o);
    // LevelManager keeps static state, which would otherwise carry over from the first run to the
    // second in this process.
    runner.SetSetup([](Engine::Runtime&, const Engine::ProjectSettings&) { Ostwick::Core::LevelManager::Reset(); });
    const Engine::RunReport report = runner.Run();
    EXPECT_EQ(report.errors, 0u);
    return Json::parse(folder.Read(name + ".json"));
  }

  // The result refers into the dump, so the dump must outlive it. A missing path is reported as a
  // failure and gives a static empty object, which keeps the reference valid. Where several
  // objects share a path, the first is returned.
  static const Json& Object(const Json& dump, const std::string& path) {
    for (const Json& o : dump.at("objects")) {
      if (o.at("path") == path) {
        return o;
      }
    }
    ADD_FAILURE() << "no object " << path;
    static const Json none = Json::object();
    return none;
  }
  static const Json& Component(const Json& object, const std::string& type) {
    for (const Json& c : object.at("components")) {
      if (c.at("type") == type) {
        return c;
      }
    }
    ADD_FAILURE() << "no " << type << " on " << object.value("path", "?");
    static const Json none = Json::object();
    return none;
  }
  static std::string Look(const Json& object) {
    return Component(object, "MeshRenderer").at("fields").at("materials").at(0).at("name");
  }
  // The wall's blocks in the order of the file, left to right.
  static std::vector<std::string> WallLooks(const Json& dump) {
    // The blocks share one path, so Object would give just the first of them.
    std::vector<std::string> looks;
    for (const Json& o : dump.at("objects")) {
      if (o.at("path") == "Lane/Wall/WallBlock") {
        looks.push_back(Look(o));
      }
    }
    return looks;
  }

  TestSupport::TempFolder folder;
  Engine::LogRecorder log;
};

constexpr const char* Ghost = "Level Setup/Teleport Manager/Ghost Preview/Ghost";
constexpr const char* Line = "Level Setup/Teleport Manager/Preview Line";

TEST_F(ChargeLookScenario, AChargeOverTheWallTintsItsBlockAndShowsANegativeGhostAndTheLine) {
  // The finger goes down at frame 130 and the run has 142 frames, so the dump shows a charge about
  // 12 frames old.
  const Json held = Run("held", R"({"frames": 142, "events": [{"frame": 10, "key": "Space"},
    {"frame": 130, "finger": 0, "phase": "down", "x": 540, "y": 1000}]})");
  const std::vector<std::string> tinted = {"Block", "Block", "Block Blocked", "Block", "Block"};
  EXPECT_EQ(WallLooks(held), tinted);
  const Json& ghost = Object(held, Ghost);
  EXPECT_TRUE(ghost.at("activeSelf").get<bool>());
  EXPECT_EQ(Look(Object(held, std::string(Ghost) + "/Body")), "Ghost Negative");
  EXPECT_EQ(Look(Object(held, std::string(Ghost) + "/Landing Mark")), "Ghost Negative");
  const Json& line = Component(Object(held, Line), "LineRenderer");
  EXPECT_TRUE(line.at("enabled").get<bool>());
  const Json& points = line.at("fields").at("positions");
  const Json& player = Object(held, "Level Setup/Player").at("position");
  // A point is stored as x, y, z: index 2 compares the distance down the lane and index 1 the
  // height.
  EXPECT_NEAR(points.at(0).at(2).get<float>(), player.at(2).get<float>(), 1e-4f) << "from the ball";
  EXPECT_NEAR(points.at(1).at(2).get<float>(), ghost.at("position").at(2).get<float>(), 1e-4f) << "to the ghost";
  EXPECT_FLOAT_EQ(points.at(1).at(1).get<float>(), 0.02f) << "flat on the ground";
  EXPECT_EQ(Component(Object(held, "Level Setup/Player"), "PlayerStates").at("fields").at("currentState"), "Run")
      << "the running ball plays its run animation";

  // The same script, but the finger lifts at frame 142 and two more frames let the preview clear.
  const Json released = Run("released", R"({"frames": 144, "events": [{"frame": 10, "key": "Space"},
    {"frame": 130, "finger": 0, "phase": "down", "x": 540, "y": 1000}, {"frame": 142, "finger": 0, "phase": "up"}]})");
  // The recorder spans both runs, so a count of one also shows that the held run reported no
  // failed teleport.
  EXPECT_EQ(log.Count("Teleport failed!"), 1) << "the charge was too short: the block is not broken";
  EXPECT_FALSE(Object(released, Ghost).at("activeSelf").get<bool>());
  EXPECT_FALSE(Component(Object(released, Line), "LineRenderer").at("enabled").get<bool>());
  const std::vector<std::string> own(5, "Block");
  EXPECT_EQ(WallLooks(released), own) << "no block stays tinted after the charge";
}

}  // namespace
