/*
 * Runs the teleport-tool commands in process on temporary folders and checks the exit code, the
 * printed text and the files left behind. The fixture writes a small content folder, and its Run
 * method builds the argument list and captures both streams. Commands of one test share that
 * folder, so each sees what the earlier ones wrote, while the streams hold the last run alone.
 * Throughout, 0 means done, 1 a refused job and 2 a wrong command line.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "apps/teleport-tool/LevelTool.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/TempFolder.h"

namespace ToolTests {
namespace {

// A small content folder: two segments, a module each, a 2-slot by 2-level template, a 1-level container and the
// generator in a template of its own.
class LevelToolTest : public ::testing::Test {
 protected:
  LevelToolTest() {
    content.Write("segments/Start.json", "{\"name\": \"Start\"}");
    content.Write("segments/Wall.json", "{\"name\": \"Wall\"}");
    content.Write("segments/Fan.json", "{\"name\": \"Fan\"}");
    content.Write("levels/Start.json",
                  R"({"type": "LevelModule", "segments": [{"segmentTemplate": "segments/Start.json"}]})");
    content.Write("levels/Obstacles.json", R"({"type": "LevelModule", "segments": [
      {"isRandomizable": true, "segmentTemplate": "segments/Wall.json"},
      {"isRandomizable": true, "segmentTemplate": "segments/Fan.json"}]})");
    // Three slots of two levels each. The null leaves the last slot of the first level empty,
    // which is why generation reports levels of "up to" 3 segments.
    content.Write("levels/Template.json", R"({"type": "LevelTemplate", "templates": [
      ["levels/Start.json", "levels/Start.json"], ["levels/Obstacles.json", "levels/Obstacles.json"],
      [null, "levels/Obstacles.json"]]})");
    content.Write("levels/Container.json", R"({"type": "LevelContainer", "levelObjects": [["segments/Wall.json"]]})");
    // One level is kept (0 to 0) and the two levels of the interval 1 to 2 are repeated 4 times,
    // so 1 + 2 x 4 = 9 levels come out.
    content.Write("Generator.json", R"({"name": "Generator", "components": [{"type": "LevelGenerator",
      "levelTemplate": "levels/Template.json", "levelContainer": "levels/Container.json",
      "randomLevelIntervals": [{"start": 1, "end": 2}], "levelsToKeep": [{"start": 0, "end": 0}], "repeatTime": 4}]})");
  }

  // Returns the tool's exit code and leaves its output in out and err, emptied first so that no
  // text of an earlier run can satisfy a check. The argv entries point into args and contentPath,
  // both of which outlive the call.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    std::vector<const char*> argv{"teleport-tool"};
    // The content option goes in front of the command. It is left out for add-enum-item, which
    // works on a source root, for the general help and for an empty command line; testing for
    // empty first keeps args[0] valid.
    const bool needsContent = !args.empty() && args[0] != "add-enum-item" && args[0] != "--help";
    if (needsContent) {
      argv.push_back("--content");
      argv.push_back(contentPath.c_str());
    }
    for (const std::string& a : args) {
      argv.push_back(a.c_str());
    }
    // The echo is off just for the call, so refusals that a test expects do not fill its output. A
    // LogRecorder still receives the messages.
    Engine::Log::SetEcho(false);
    const int code = Tool::LevelTool(out, err).Run(static_cast<int>(argv.size()), argv.data());
    Engine::Log::SetEcho(true);
    return code;
  }

  TestSupport::TempFolder content;
  // Must stay below content: members are initialised in the order of declaration, and this one
  // reads the folder's path.
  std::string contentPath = content.path().string();
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(LevelToolTest, EveryCommandHasItsHelp) {
  for (const char* command : {"generate", "show-level", "new-asset", "add-enum-item"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Run({command, "--help"}), 0);
    EXPECT_NE(out.str().find("Usage: teleport-tool " + std::string(command)), std::string::npos) << out.str();
  }
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.str().find("add-enum-item"), std::string::npos);
  EXPECT_EQ(Run({}), 2) << "a command is required";
  // A seed that is not a number is a wrong command line, hence 2 and not 1.
  EXPECT_EQ(Run({"generate", "--seed", "many"}), 2);
}

TEST_F(LevelToolTest, TheSameContentAndSeedGiveTheSameContainerByteForByte) {
  // Generation reads this file for the level to keep and then overwrites it, so the one-level text
  // is saved for the second run.
  const std::string original = content.Read("levels/Container.json");
  ASSERT_EQ(Run({"generate", "--scene", "Generator.json", "--seed", "5"}), 0) << err.str();
  EXPECT_NE(out.str().find("Generated 9 levels of up to 3 segments into levels/Container.json (seed 5)"),
            std::string::npos)
      << out.str();
  const std::string first = content.Read("levels/Container.json");

  // Without this the second run would start from the nine levels of the first, and the comparison
  // would not be between equal inputs.
  content.Write("levels/Container.json", original);
  ASSERT_EQ(Run({"generate", "--scene", "Generator.json", "--seed", "5"}), 0) << err.str();
  EXPECT_EQ(content.Read("levels/Container.json"), first);

  // Reads the container the second generation has just written. The 3 slots are the three inner
  // lists of the template.
  ASSERT_EQ(Run({"show-level", "--scene", "Generator.json"}), 0);
  EXPECT_NE(out.str().find("9 levels, 3 slots"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("    0  Wall\n"), std::string::npos) << "the kept level comes first";
  ASSERT_EQ(Run({"show-level", "2", "--scene", "Generator.json"}), 0);
  EXPECT_NE(out.str().find("Level 2 (level number 3): 3 segments"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("segments/Start.json"), std::string::npos);
  // Only 9 levels are stored, yet an index beyond them is answered with a message and code 0, not
  // refused.
  ASSERT_EQ(Run({"show-level", "40", "--scene", "Generator.json"}), 0);
  EXPECT_NE(out.str().find("past the stored levels"), std::string::npos);
}

TEST_F(LevelToolTest, ARefusedGenerationLeavesTheContainerFileAsItWas) {
  const std::string original = content.Read("levels/Container.json");
  // Leaves out levelsToKeep, so the default interval from 0 to 10 applies and cannot be met by a
  // container of one level.
  content.Write("Generator.json", R"({"components": [{"type": "LevelGenerator",
      "levelTemplate": "levels/Template.json", "levelContainer": "levels/Container.json"}]})");
  Engine::LogRecorder log;
  EXPECT_EQ(Run({"generate", "--scene", "Generator.json"}), 1);
  EXPECT_TRUE(log.Contains("levelsToKeep[0] (0, 10) reaches outside the 1 stored levels")) << "the default keep";
  EXPECT_NE(err.str().find("the container file is unchanged"), std::string::npos);
  EXPECT_EQ(content.Read("levels/Container.json"), original);
  // A refusal must not leave a half-made file beside the container either.
  EXPECT_FALSE(std::filesystem::exists(content.path() / "levels/Container.json.tmp"));

  EXPECT_EQ(Run({"generate", "--scene", "levels/Template.json"}), 1) << "a data asset is no scene";
  // Wall.json is a valid object file, but it has no components and so no generator to run.
  EXPECT_EQ(Run({"generate", "--scene", "segments/Wall.json"}), 1);
  EXPECT_NE(err.str().find("holds no LevelGenerator"), std::string::npos);
  EXPECT_EQ(Run({"generate", "--scene", "../outside.json"}), 1);
  EXPECT_NE(err.str().find("leaves the content folder"), std::string::npos) << err.str();
}

TEST_F(LevelToolTest, NewAssetsGetTheirDefaultNamesAndNeverReplaceAFile) {
  ASSERT_EQ(Run({"new-asset", "LevelModule"}), 0) << err.str();
  EXPECT_EQ(out.str(), "Created levels/New Module.json\n");
  // The first name is taken now, so a number is added to it and the existing file stays.
  ASSERT_EQ(Run({"new-asset", "LevelModule"}), 0);
  EXPECT_EQ(out.str(), "Created levels/New Module 1.json\n");
  ASSERT_EQ(Run({"new-asset", "ContainerEditorData", "--folder", "editor"}), 0);
  EXPECT_EQ(out.str(), "Created editor/new Test.json\n");
  ASSERT_EQ(Run({"new-asset", "LevelTemplate"}), 0);
  // The name stored inside the asset matches the file name without its extension.
  EXPECT_NE(content.Read("levels/New Template.json").find("\"name\": \"New Template\""), std::string::npos);
  EXPECT_NE(content.Read("levels/New Template.json").find("[\n      null,\n      null,\n      null\n    ]"),
            std::string::npos)
      << "5 slots by 3 levels, all empty:\n"
      << content.Read("levels/New Template.json");
  // An unknown type is a wrong command line and gives 2. The folder outside the content below is a
  // refused job and gives 1.
  EXPECT_EQ(Run({"new-asset", "Spinner"}), 2);
  EXPECT_NE(err.str().find("LevelContainer"), std::string::npos) << "the types are listed";
  EXPECT_EQ(Run({"new-asset", "LevelModule", "--folder", "/tmp"}), 1);
}

TEST_F(LevelToolTest, AddsAnEnumItemInsideTheRootOnly) {
  // A folder of its own, because this command takes its root from the arguments and not from the
  // content option.
  TestSupport::TempFolder sources;
  sources.Write("Kinds.h", "enum class Kind {\n  A\n};\n");
  const std::string root = sources.path().string();
  ASSERT_EQ(Run({"add-enum-item", "--root", root, "--file", "Kinds.h", "--item", "B"}), 0) << err.str();
  // The former last item had no comma, so one is added to A before B goes on its own line with the
  // same indent.
  EXPECT_EQ(sources.Read("Kinds.h"), "enum class Kind {\n  A,\n  B\n};\n");
  // Two refusals, a path that leaves the root and an item that already exists. The last check
  // shows that neither touched the file.
  EXPECT_EQ(Run({"add-enum-item", "--root", root, "--file", "../Kinds.h", "--item", "C"}), 1);
  EXPECT_EQ(Run({"add-enum-item", "--root", root, "--file", "Kinds.h", "--item", "B"}), 1);
  EXPECT_EQ(sources.Read("Kinds.h"), "enum class Kind {\n  A,\n  B\n};\n");
}

// The shipped container is what the tool makes from the shipped data with its default seed.
TEST(ShippedLevels, TheToolRegeneratesTheShippedContainerByteForByte) {
  const std::filesystem::path shipped = std::filesystem::path(OST_SOURCE_DIR) / "content";
  TestSupport::TempFolder copy;
  // Works on a copy, so the test never writes into the source tree.
  std::filesystem::copy(shipped, copy.path() / "content", std::filesystem::copy_options::recursive);
  // The finished container is swapped for one without levels, so an equal result must come from
  // generation and not from levels left in the file.
  std::filesystem::remove(copy.path() / "content/levels/Container.json");
  copy.Write("content/levels/Container.json", R"({"type": "LevelContainer", "name": "Levels"})");
  const std::string content = (copy.path() / "content").string();
  std::ostringstream out;
  std::ostringstream err;
  // Neither scene nor seed is given, so the tool's defaults are what is tested. The count passed
  // to Run below must match this list.
  const char* argv[] = {"teleport-tool", "--content", content.c_str(), "generate"};
  ASSERT_EQ(Tool::LevelTool(out, err).Run(4, argv), 0) << err.str();
  EXPECT_EQ(copy.Read("content/levels/Container.json"),
            TestSupport::TempFolder::ReadFile(shipped / "levels/Container.json"))
      << "regenerate it with: teleport-tool generate";
}

}  // namespace
}  // namespace ToolTests
