/*
 * Runs the shipped level scenes headless for one frame and compares what they put under the lane
 * with the stored levels of the container. The runner writes its result as a JSON dump, so the
 * checks work on object paths, layers and component fields rather than on live objects. One test
 * walks through the scene list and compares segment names and obstacle counts; the other follows
 * the positions in a single scene. The game types are registered when the fixture is built, before
 * a test loads the container.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/app/FrameLoop.h"
#include "engine/app/SceneList.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Json.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/Core/LevelManager.h"
#include "game/GameTypes.h"
#include "game/LevelGenerator/DataAssets/LevelContainer.h"
#include "tests/engine/assets/TempFolder.h"

namespace LevelGeneratorTests {
namespace {

using Engine::Json;

const std::filesystem::path Content = std::filesystem::path(OST_SOURCE_DIR) / "content";

// The shipped level scenes, each run for a frame the way the executable runs it, against the shipped container.
class ShippedLevelsTest : public ::testing::Test {
 protected:
  ShippedLevelsTest()
      : assets(Content, Engine::ProjectSettings::Load(Content / "project.json", "project.json").layers) {
    Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
  }

  // Returns the parsed dump of one scene. The paths in the temporary folder are the same for each
  // call, so a dump has to be parsed before the next scene runs. The setup hook resets the level
  // manager because several scenes run one after another in the same process. Logged errors fail
  // the test without ending it, so the dump is still read.
  Json Dump(int buildIndex) {
    Engine::RunnerOptions o;
    o.headless = true;
    o.sceneIndex = buildIndex;
    o.frames = 1;
    o.contentDir = Content.string();
    o.dump = (folder.path() / "dump.json").string();
    o.dataDir = (folder.path() / "data").string();
    Engine::FrameLoop runner(o);
    runner.SetSetup([](Engine::Runtime&, const Engine::ProjectSettings&) { Ostwick::Core::LevelManager::Reset(); });
    const Engine::RunReport report = runner.Run();
    EXPECT_EQ(report.errors, 0u);
    return Json::parse(folder.Read("dump.json"));
  }

  TestSupport::TempFolder folder;
  Engine::AssetDatabase assets;
  Engine::LogRecorder quiet;
};

TEST_F(ShippedLevelsTest, EveryLevelSceneLaysItsContainerLevelSegmentBySegmentEachHarderThanTheLast) {
  const auto& container = assets.Load<Ostwick::LevelGenerator::LevelContainer>("levels/Container.json");
  const std::vector<std::string> scenes = Engine::SceneList::ReadList(assets);
  ASSERT_GE(scenes.size(), 12u);
  // The same index picks the scene and the stored level below, so the container needs at least as
  // many levels as the list has scenes.
  ASSERT_GE(container.levelCount(), static_cast<int>(scenes.size())) << "every scene of the list has a stored level";
  // Starting at -1 lets a first level without obstacles pass, since 0 > -1.
  int previousObstacles = -1;
  for (int index = 0; index < static_cast<int>(scenes.size()); ++index) {
    SCOPED_TRACE(scenes[static_cast<std::size_t>(index)]);
    const Json dump = Dump(index);
    // The top-level objects under the lane are the segments; a segment with an obstacle anywhere in it counts once.
    std::vector<std::string> laid;
    std::set<std::string> withObstacles;
    for (const Json& object : dump.at("objects")) {
      const std::string path = object.at("path");
      if (path.rfind("Lane/", 0) != 0) {
        continue;
      }
      // The search starts behind the five characters of "Lane/". "Lane/Start" has no further slash
      // and is a segment; "Lane/Start/Cube" has one and lies inside a segment.
      const std::size_t slash = path.find('/', 5);
      if (slash == std::string::npos) {
        // The number in front keeps segments of the same name apart in the set: two called "Gap"
        // could become "1 Gap" and "2 Gap" and count as two.
        laid.push_back(std::to_string(laid.size()) + " " + object.at("name").get<std::string>());
      } else if (object.at("layer") == "Obstacle") {
        // The latest segment is taken as the owner, which relies on the dump listing a segment
        // before the objects inside it.
        withObstacles.insert(laid.back());
      }
    }
    const int obstacles = static_cast<int>(withObstacles.size());
    for (std::string& name : laid) {
      // Cuts at the first space, the one behind the number, so spaces in the segment's own name
      // survive. The obstacle count was taken before this.
      name = name.substr(name.find(' ') + 1);
    }
    std::vector<std::string> stored;
    for (const auto& segment : container.GetLevelSegments(index)) {
      stored.push_back(segment->name());
    }
    EXPECT_EQ(laid, stored);
    EXPECT_EQ(laid.front(), "Start");
    EXPECT_EQ(laid.back(), "End");
    EXPECT_GT(obstacles, previousObstacles)
        << "level " << index + 1 << " has no more obstacle segments than the one before";
    previousObstacles = obstacles;
  }
}

TEST_F(ShippedLevelsTest, TheSegmentsFollowEachOtherByTheirLengths) {
  const Json dump = Dump(1);
  // The running sum of the lengths so far. With lengths of 10 and 20 the segments are expected at
  // z = 0, 10 and 30.
  float expected = 0;
  const auto& container = assets.Load<Ostwick::LevelGenerator::LevelContainer>("levels/Container.json");
  const auto segments = container.GetLevelSegments(1);
  std::size_t i = 0;
  for (const Json& object : dump.at("objects")) {
    const std::string path = object.at("path");
    if (path.rfind("Lane/", 0) != 0 || path.find('/', 5) != std::string::npos) {
      continue;
    }
    // Stops at the first surplus segment; the count after the loop catches missing ones.
    ASSERT_LT(i, segments.size());
    EXPECT_FLOAT_EQ(object.at("position")[2].get<float>(), expected) << path;
    for (const Json& component : object.at("components")) {
      if (component.at("type") == "LevelSegment") {
        expected += component.at("fields").at("length").get<float>();
      }
    }
    ++i;
  }
  EXPECT_EQ(i, segments.size());
}

}  // namespace
}  // namespace LevelGeneratorTests
