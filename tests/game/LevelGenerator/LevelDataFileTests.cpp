/*
 * Writes small JSON assets into a temporary folder, loads them through an AssetDatabase and checks
 * what generating, saving and loading do to the files and to the levels in memory. Open replaces
 * the database, Generator loads a template and a container from it for a new LevelGenerator, and
 * GenerateAndSave is then given that same database. LoadFails covers the other side and hands back
 * the error of a load that has to fail.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/GameTypes.h"
#include "game/LevelGenerator/DataAssets/ContainerEditorData.h"
#include "game/LevelGenerator/DataAssets/LevelContainer.h"
#include "game/LevelGenerator/DataAssets/LevelPattern.h"
#include "game/LevelGenerator/LevelGenerator.h"
#include "tests/engine/assets/TempFolder.h"
#include "tests/game/LevelGenerator/LevelDataKit.h"

namespace LevelGeneratorTests {
namespace {

using namespace Ostwick::LevelGenerator;

// A content folder with three segment templates, two modules, a pattern, a 2-slot template and a container.
class LevelFilesTest : public ::testing::Test {
 protected:
  LevelFilesTest() {
    Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
    for (const char* name : {"Start", "Wall", "Fan"}) {
      content.Write(std::string("segments/") + name + ".json", std::string("{\"name\": \"") + name + "\"}\n");
    }
    content.Write("levels/Start.json", R"({"type": "LevelModule", "segments": [
      {"isRandomizable": false, "segmentTemplate": "segments/Start.json"}]})");
    // Both ends of an interval count, so 0 to 5 covers the six output levels that two template
    // levels repeated three times ask for. From level 6 on, Mix would leave this module out.
    content.Write("levels/Obstacles.json", R"({"type": "LevelModule", "guiColor": [1, 0.5, 0],
      "segments": [{"segmentTemplate": "segments/Wall.json"}, {"isRandomizable": true, "segmentTemplate": "segments/Fan.json"}],
      "activeIntervals": [{"start": 0, "end": 5}]})");
    content.Write("levels/Mix.json", R"({"type": "LevelPattern",
      "levelModules": [{"weight": 1, "module": "levels/Start.json"}, {"weight": 3, "module": "levels/Obstacles.json"}]})");
    content.Write("levels/Template.json", R"({"type": "LevelTemplate", "templates": [
      ["levels/Start.json", "levels/Start.json"], ["levels/Mix.json", "levels/Obstacles.json"]]})");
    content.Write("levels/Container.json", R"({"type": "LevelContainer", "levelObjects": [["segments/Wall.json"]]})");
  }

  // Opens the content folder afresh, so the next load reads what is on disk now. Assigning the
  // pointer destroys the previous database, and references loaded through it must not be used
  // after this call.
  Engine::AssetDatabase& Open() {
    assets = std::make_unique<Engine::AssetDatabase>(content.path(), Engine::LayerNames());
    return *assets;
  }
  // Adds one more LevelGenerator to the same holder at each call, tied to the database passed in.
  // It keeps level 0, the only one stored, and repeats the template three times.
  LevelGenerator& Generator(Engine::AssetDatabase& db) {
    auto& g = holder.root().AddComponent<LevelGenerator>();
    g.levelTemplate = &db.Load<LevelTemplate>("levels/Template.json");
    g.levelContainer = &db.Load<LevelContainer>("levels/Container.json");
    g.levelsToKeep = {{0, 0}};
    g.SetRepeatTime(3);
    return g;
  }
  // Returns a copy of the LoadError so the caller can look at its file and JSON path. If the asset
  // loads after all, the test is marked failed and a blank error lets the caller go on.
  Engine::LoadError LoadFails(const std::string& path) {
    try {
      Open().LoadAsset(path);
    } catch (const Engine::LoadError& e) {
      return e;
    }
    ADD_FAILURE() << path << " loaded";
    return Engine::LoadError("", "", "");
  }

  TestSupport::TempFolder content;
  std::unique_ptr<Engine::AssetDatabase> assets;
  Engine::ObjectTemplate holder{"Generator"};
};

TEST_F(LevelFilesTest, AGeneratedContainerSurvivesSaveAndLoad) {
  Engine::Random seeded(7);
  EngineRandomSource random(seeded);
  LevelGenerator& generator = Generator(Open());
  ASSERT_TRUE(generator.GenerateAndSave(random, *assets));
  // The names are copied here because the next Open drops the database this container was loaded
  // from.
  const std::vector<std::string> generated = SegmentKit::Levels(generator.levelContainer->levelObjects);
  ASSERT_EQ(generated.size(), 7u) << "the kept level and 2 levels x 3";
  // The stored level had one slot and the template has two, so the kept Wall gains an empty slot.
  EXPECT_EQ(generated.front(), "Wall-");
  const std::string saved = content.Read("levels/Container.json");

  auto& reloaded = Open().Load<LevelContainer>("levels/Container.json");
  EXPECT_EQ(SegmentKit::Levels(reloaded.levelObjects), generated);
  assets->Save(reloaded);
  EXPECT_EQ(content.Read("levels/Container.json"), saved) << "saving what was loaded changes no byte";

  // The first source has moved on with its draws, so repeating the run needs a new one with the
  // same seed.
  Engine::Random again(7);
  EngineRandomSource sameSeed(again);
  content.Write("levels/Container.json", R"({"type": "LevelContainer", "levelObjects": [["segments/Wall.json"]]})");
  ASSERT_TRUE(Generator(Open()).GenerateAndSave(sameSeed, *assets));
  EXPECT_EQ(content.Read("levels/Container.json"), saved) << "the same data and seed give the same file";
}

TEST_F(LevelFilesTest, ARefusedGenerationLeavesTheFileByteIdentical) {
  const std::string before = content.Read("levels/Container.json");
  LevelGenerator& generator = Generator(Open());
  generator.levelsToKeep = {{0, 10}};
  Engine::LogRecorder log;
  // The empty script turns a draw into a test failure, which shows that the intervals are checked
  // before generation draws anything.
  ScriptedRandom random;
  EXPECT_FALSE(generator.GenerateAndSave(random, *assets));
  EXPECT_TRUE(log.Contains("levelsToKeep[0] (0, 10) reaches outside the 1 stored levels 0 .. 0"));
  EXPECT_EQ(content.Read("levels/Container.json"), before);
  EXPECT_EQ(SegmentKit::Levels(generator.levelContainer->levelObjects), std::vector<std::string>{"Wall"});
}

TEST_F(LevelFilesTest, AFailedSaveKeepsTheOldLevelsInMemoryToo) {
  LevelGenerator& generator = Generator(Open());
  // A folder where the temporary file must go stops the write, whoever runs the test.
  std::filesystem::create_directory(content.path() / "levels/Container.json.tmp");
  // A working source is needed here: generation runs to its end and only the save fails, after
  // which the single old level must be back in memory.
  Engine::Random seeded(1);
  EngineRandomSource random(seeded);
  Engine::LogRecorder log;
  EXPECT_FALSE(generator.GenerateAndSave(random, *assets));
  EXPECT_TRUE(log.Contains("could not be saved"));
  EXPECT_EQ(SegmentKit::Levels(generator.levelContainer->levelObjects), std::vector<std::string>{"Wall"});
}

TEST_F(LevelFilesTest, BadDictionariesAndMissingReferencesAreRefusedNamingTheFileAndField) {
  struct Case {
    const char* what;
    const char* text;
    const char* jsonPath;
    const char* message;
  };
  const Case cases[] = {
      {"more keys than values",
       R"({"type": "ContainerEditorData", "segmentEditorDict": {"keys": ["segments/Wall.json", "segments/Fan.json"], "values": [{}]}})",
       "/segmentEditorDict", "2 keys and 1 values"},
      {"a key twice",
       R"({"type": "ContainerEditorData", "segmentEditorDict": {"keys": ["segments/Wall.json", "segments/Wall.json"], "values": [{}, {}]}})",
       "/segmentEditorDict/keys/1", "the key Wall is listed twice"},
      {"a module that is a pattern",
       R"({"type": "LevelPattern", "levelModules": [{"weight": 1, "module": "levels/Mix.json"}]})",
       "/levelModules/0/module", "LevelModule"},
      {"an interval with the old field names", R"({"type": "LevelModule", "activeIntervals": [{"from": 1, "to": 2}]})",
       "/activeIntervals/0", "from"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    content.Write("levels/Bad.json", c.text);
    const Engine::LoadError e = LoadFails("levels/Bad.json");
    EXPECT_EQ(e.file(), "levels/Bad.json");
    // Only the start of the path is compared, since the error may point deeper, at a field inside
    // the named element.
    EXPECT_EQ(e.jsonPath().substr(0, std::string(c.jsonPath).size()), c.jsonPath) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

TEST_F(LevelFilesTest, EditorDataIsReadAndTheContainerFindsIt) {
  content.Write("levels/Colours.json", R"({"type": "ContainerEditorData", "segmentEditorDict": {
    "keys": ["segments/Wall.json"], "values": [{"guiColor": [1, 0, 0]}]}})");
  Engine::AssetDatabase& db = Open();
  // editorData is static and outlives a test, so a value left by another one must not make the
  // check below pass.
  LevelContainer::editorData = nullptr;
  LevelContainer::AttachLevelDataDict(db);
  ASSERT_TRUE(LevelContainer::editorData);
  // Three colour components in the file give alpha 1.
  EXPECT_EQ(LevelContainer::editorData->GetDataFor(&db.LoadTemplate("segments/Wall.json")).guiColor,
            (Engine::ColorRGBA{1, 0, 0, 1}));
  // The pointer is dropped before Open destroys the database it points into. With the file gone
  // the search throws and leaves editorData empty.
  LevelContainer::editorData = nullptr;
  std::filesystem::remove(content.path() / "levels/Colours.json");
  EXPECT_THROW(LevelContainer::AttachLevelDataDict(Open()), Engine::Error);
  EXPECT_FALSE(LevelContainer::editorData);
}

}  // namespace
}  // namespace LevelGeneratorTests
