/*
 * Runs the whole editor without a window, driven by JSON scripts of clicks, keys and expectations,
 * and then checks the run's result and the files it left. RunScript writes the script into the
 * test's temporary folder, starts the editor on a content folder and returns when the run ends.
 * Tests that change content work on a copy of the shipped folder, while the others open the
 * shipped one directly. Scripts find widgets by their labels, so renaming a label in the editor
 * means changing it here too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "apps/level-editor/EditorApp.h"
#include "apps/level-editor/EditorTestTypes.h"
#include "apps/teleport-tool/LevelTool.h"
#include "engine/assets/Json.h"
#include "engine/assets/TempFolder.h"
#include "game/GameTypes.h"

namespace EditorTests {
namespace {

// The build must define OST_SOURCE_DIR as a string literal holding the source root.
const std::filesystem::path ShippedContent = std::filesystem::path(OST_SOURCE_DIR) / "content";

// Binary mode keeps line endings as they are, so texts can be compared byte for byte. A file that
// can't be opened reads as an empty string.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class EditorAppTest : public ::testing::Test {
 protected:
  // The shipped content needs the game's types and the extra notes need the test types. This runs
  // before each test on one shared registry, so registering the same types again has to be
  // harmless.
  void SetUp() override {
    Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
    RegisterEditorTestTypes();
  }
  // The editor, headless, playing `steps` (the JSON list of a UI script) on `content`.
  Editor::EditorRunResult RunScript(const std::filesystem::path& content, const std::string& steps,
                                    int patience = 120) {
    Editor::EditorOptions options;
    options.contentDir = content.string();
    options.headless = true;
    options.width = 1280;
    options.height = 800;
    // The steps are pasted in as JSON text, so they must form a valid list: a patience of 10 gives
    // {"patience": 10, "steps": [...]}.
    options.script =
        folder.Write("script.json", "{\"patience\": " + std::to_string(patience) + ", \"steps\": " + steps + "}")
            .string();
    // Keeps the editor's own data inside the temporary folder, so one test's run doesn't affect
    // another's.
    options.dataDir = (folder.path() / "data").string();
    return Editor::EditorApp(options).Run();
  }
  // A copy of the shipped content the test may change.
  std::filesystem::path CopyOfContent(const std::string& name = "content") {
    // The copy lies inside the test's folder, so its files are read back as "content/..." or under
    // the name given. Use each name once per test, because copying onto existing files is an
    // error.
    std::filesystem::path copy = folder.path() / name;
    std::filesystem::copy(ShippedContent, copy, std::filesystem::copy_options::recursive);
    return copy;
  }

  TestSupport::TempFolder folder;
};

TEST_F(EditorAppTest, ABadAssetFileShowsItsErrorAndTheEditorKeepsRunning) {
  const std::filesystem::path content = CopyOfContent();
  const std::string bad = R"({"type": "Note", "count": "many"})";
  // Written after the copy, into the folder it created. The count has the wrong type, so the file
  // parses but doesn't load.
  folder.Write("content/notes/Bad.json", bad);
  folder.Write("content/notes/Good.json", R"({"type": "Note", "count": 1})");
  const Editor::EditorRunResult result = RunScript(content, R"([
    {"expect": "Error notes/Bad.json"},
    {"click": "Error notes/Bad.json"},
    {"expect": "Load error notes/Bad.json"},
    {"click": "Try again"},
    {"click": "Asset notes/Good.json"},
    {"expect": "Preview picture"},
    {"quit": true}])");
  EXPECT_FALSE(result.scriptFailed) << result.failure;
  EXPECT_TRUE(result.quit);
  // A lower bound, since "Try again" loads the same bad file once more and may log again.
  EXPECT_GE(result.errorsLogged, 1u);
  // Showing the error and retrying must leave the user's file as it was.
  EXPECT_EQ(folder.Read("content/notes/Bad.json"), bad);
}

// The designer's round: a template cell changed, taken back and done again, the levels generated and saved; the
// container file is then what the command-line tool writes for the same template and seed.
TEST_F(EditorAppTest, AnEditedTemplateGeneratesAndSavesTheContainerTheToolWrites) {
  // Two equal copies: the editor changes one and the command-line tool generates in the other, so
  // neither can read the other's output.
  const std::filesystem::path edited = CopyOfContent("edited");
  const std::filesystem::path byTool = CopyOfContent("byTool");
  const std::string originalTemplate = folder.Read("edited/levels/Template.json");
  const Editor::EditorRunResult result = RunScript(edited, R"([
    {"click": "Asset levels/Template.json"},
    {"click": "Template cell 2,0"},
    {"click": "Pick levels/Modules/Hard.json"},
    {"expect": "Unsaved marker"},
    {"key": "Ctrl+Z"},
    {"absent": "Unsaved marker"},
    {"key": "Ctrl+Y"},
    {"expect": "Unsaved marker"},
    {"click": "Generate"},
    {"key": "Ctrl+S"},
    {"wait": 2},
    {"quit": true}])");
  // Stops here on failure, because the comparisons below mean nothing if the script didn't get to
  // the save.
  ASSERT_FALSE(result.scriptFailed) << result.failure;
  EXPECT_TRUE(result.quit);  // nothing was left unsaved, so nothing was asked
  const std::string savedTemplate = folder.Read("edited/levels/Template.json");
  ASSERT_NE(savedTemplate, originalTemplate);
  EXPECT_NE(savedTemplate.find("\"levels/Modules/Hard.json\""), std::string::npos);

  // Only the template is carried over. The tool has to produce the container itself, so equal
  // containers mean equal generation.
  folder.Write("byTool/levels/Template.json", savedTemplate);
  std::ostringstream out, err;
  // The argument array holds bare pointers, so the path and the seed need named strings that
  // outlive the call.
  const std::string contentArgument = byTool.string();
  const std::string seed = std::to_string(Tool::LevelTool::DefaultSeed);
  const char* argv[] = {"teleport-tool", "--content", contentArgument.c_str(), "generate", "--seed", seed.c_str()};
  // Six entries, counting the program name. The editor's script names no seed, so the match below
  // also requires the editor to generate with the tool's default one.
  ASSERT_EQ(Tool::LevelTool(out, err).Run(6, argv), 0) << err.str();
  EXPECT_EQ(folder.Read("edited/levels/Container.json"), folder.Read("byTool/levels/Container.json"));
  // The edit reached the levels: the shipped container was made from the unedited template.
  EXPECT_NE(folder.Read("edited/levels/Container.json"), Read(ShippedContent / "levels/Container.json"));
}

TEST_F(EditorAppTest, UnsavedChangesAreAskedAboutOnQuitAndDroppedOnlyWhenSaidSo) {
  const std::filesystem::path content = CopyOfContent();
  const std::string original = folder.Read("content/levels/Template.json");
  // The answer becomes the label of the last click, so both runs make the same edit and differ
  // only in how they reply to the question.
  const auto run = [&](const char* answer) {
    return RunScript(content, std::string(R"([
      {"click": "Asset levels/Template.json"},
      {"click": "Add slot"},
      {"quit": true},
      {"click": ")") + answer + R"("}])");
  };
  Editor::EditorRunResult result = run("Quit without Saving");
  EXPECT_FALSE(result.scriptFailed) << result.failure;
  EXPECT_TRUE(result.quit);
  // This also sets up the second run: it starts again from the original file, which is why one
  // added slot is expected at the end rather than two.
  EXPECT_EQ(folder.Read("content/levels/Template.json"), original);

  result = run("Save and Quit");
  EXPECT_FALSE(result.scriptFailed) << result.failure;
  EXPECT_TRUE(result.quit);
  EXPECT_NE(folder.Read("content/levels/Template.json"), original);
  // Counts the template's slots from the parsed JSON, so the check doesn't depend on the layout of
  // the text.
  const auto slots = [](const std::string& text) {
    return Engine::ParseJson(text, "Template.json")["templates"].size();
  };
  EXPECT_EQ(slots(folder.Read("content/levels/Template.json")), slots(original) + 1);
}

TEST_F(EditorAppTest, TheCreateMenuMakesLevelDataUnderItsDefaultNamesBesideTheSelection) {
  const std::filesystem::path content = CopyOfContent();
  const Editor::EditorRunResult result = RunScript(content, R"([
    {"click": "Asset levels/Modules/Easy.json"},
    {"click": "Assets"},
    {"click": "Create"},
    {"click": "Create/Level Generator"},
    {"click": "Create/Level Generator/Level Module"},
    {"expect": "Asset levels/Modules/New Module.json"},
    {"click": "Assets"},
    {"click": "Create"},
    {"click": "Create/Level Generator"},
    {"click": "Create/Level Generator/Level Module"},
    {"expect": "Asset levels/Modules/New Module 1.json"},
    {"key": "Ctrl+Z"},
    {"absent": "Asset levels/Modules/New Module 1.json"},
    {"click": "Assets"},
    {"click": "Create"},
    {"click": "Create/Test"},
    {"expect": "Asset levels/Modules/new Test.json"},
    {"quit": true}])");
  EXPECT_FALSE(result.scriptFailed) << result.failure;
  EXPECT_TRUE(result.quit);
  // The script has no save step, so the file exists because creating an asset writes it straight
  // away.
  const std::string module = folder.Read("content/levels/Modules/New Module.json");
  EXPECT_NE(module.find("\"type\": \"LevelModule\""), std::string::npos) << module;
  // The undo takes back just the second module; the first one, read above, stays.
  EXPECT_FALSE(std::filesystem::exists(content / "levels/Modules/New Module 1.json"));
  EXPECT_NE(folder.Read("content/levels/Modules/new Test.json").find("ContainerEditorData"), std::string::npos);
}

TEST_F(EditorAppTest, TheEnumToolAddsAnItemTypedIntoItsFields) {
  // The enum lives in the temporary folder, so the tool edits this file and no real source. Its
  // last item has no trailing comma, which is the case that needs more than one added line.
  folder.Write("source/Kinds.h",
               "#pragma once\n\nnamespace Game {\n\nenum class Kind {\n  A,\n  B\n};\n\n}  // namespace Game\n");
  const std::string root = (folder.path() / "source").string();
  // Ctrl+A selects whatever the first two fields already hold, so the typed text replaces it
  // instead of being added to it.
  const Editor::EditorRunResult result = RunScript(ShippedContent, R"([
    {"click": "Enum Tool"},
    {"click": "Enum source folder"}, {"key": "Ctrl+A"}, {"type": ")" + root +
                                                                       R"("},
    {"click": "Enum file"}, {"key": "Ctrl+A"}, {"type": "Kinds.h"},
    {"click": "Enum item"}, {"type": "C"},
    {"click": "Add To Enum"},
    {"wait": 2}])");
  EXPECT_FALSE(result.scriptFailed) << result.failure;
  // The whole file is compared: B gains a comma, C takes the same indent, and everything around
  // them stays the same.
  EXPECT_EQ(folder.Read("source/Kinds.h"),
            "#pragma once\n\nnamespace Game {\n\nenum class Kind {\n  A,\n  B,\n  C\n};\n\n}  // namespace Game\n");
}

TEST_F(EditorAppTest, FlagsWhatGenerationWouldSkipOrRefuseAndARefusedGenerationChangesNothing) {
  const std::filesystem::path content = CopyOfContent();
  // Start 5 lies after end 3, which the editor should report for interval 0.
  folder.Write("content/levels/Modules/Swapped.json",
               R"({"type": "LevelModule", "activeIntervals": [{"start": 5, "end": 3}]})");
  // One fault in each entry: a negative weight at index 0 and a missing module at index 1,
  // matching the two numbered messages the script expects.
  folder.Write("content/levels/Patterns/Broken.json",
               R"({"type": "LevelPattern", "levelModules": [{"weight": -2, "module": "levels/Modules/Easy.json"},
                                                            {"weight": 1, "module": null}]})");
  const std::string generator = folder.Read("content/templates/Setup/LevelGenerator.json");
  const std::string keepTooMany = std::regex_replace(generator, std::regex(R"("levelsToKeep": \[\])"),
                                                     R"("levelsToKeep": [{"start": 0, "end": 20}])");
  // A replacement that finds no match returns its input unchanged. This catches a generator file
  // whose list is no longer empty, which would leave the test without its bad range.
  ASSERT_NE(keepTooMany, generator);
  folder.Write("content/templates/Setup/LevelGenerator.json", keepTooMany);
  const std::string container = folder.Read("content/levels/Container.json");
  const Editor::EditorRunResult result = RunScript(content, R"([
    {"click": "Asset levels/Modules/Swapped.json"},
    {"expect": "Active intervals 0 swapped"},
    {"click": "Asset levels/Patterns/Broken.json"},
    {"expect": "Weight 0 negative"},
    {"expect": "Module 1 missing"},
    {"expect": "Levels To Keep 0 outside"},
    {"click": "Generate"},
    {"key": "Ctrl+S"},
    {"quit": true}])");
  EXPECT_FALSE(result.scriptFailed) << result.failure;
  EXPECT_TRUE(result.quit);  // the refused generation left nothing unsaved
  EXPECT_GE(result.errorsLogged, 1u);
  // The script saves after the refused generation, so this shows that no partial result reached
  // the file.
  EXPECT_EQ(folder.Read("content/levels/Container.json"), container);
}

// The preview is clicked at a point given as fractions of the picture: 0.5 is the middle across
// and 0.91 is near the bottom. The short wait before it lets the preview run a little first.
TEST_F(EditorAppTest, ThePreviewPlaysTheSelectedLevelWithoutAnErrorLogged) {
  // Level index 2 is the scene whose LevelNo is 3; START is pressed through the picture, as a designer would.
  const Editor::EditorRunResult result = RunScript(ShippedContent, R"([
    {"click": "Asset levels/Template.json"},
    {"click": "Template level 2"},
    {"expect": "Preview picture"},
    {"wait": 5},
    {"click": "Preview picture@0.5,0.91"},
    {"wait": 90}])");
  EXPECT_FALSE(result.scriptFailed) << result.failure;
  EXPECT_EQ(result.previewScene, 2);
  // The script waits 90 after the press, so a preview that stopped drawing would fall short of
  // this count.
  EXPECT_GE(result.previewFrames, 90u);
  // Errors from the preview and errors logged by the run are counted separately, and both must be
  // zero.
  EXPECT_EQ(result.previewErrors, 0u);
  EXPECT_EQ(result.errorsLogged, 0u);
}

TEST_F(EditorAppTest, AScriptThatNamesAMissingWidgetFailsAndSaysWhich) {
  // A patience of 10 instead of the usual 120 makes the script give up on the missing widget
  // sooner.
  const Editor::EditorRunResult result = RunScript(ShippedContent, R"([{"click": "No such button"}])", 10);
  EXPECT_TRUE(result.scriptFailed);
  // Steps are numbered from 0, and the message repeats the action and the label so that a failing
  // script can be traced to its line.
  EXPECT_NE(result.failure.find("step 0 (click \"No such button\")"), std::string::npos) << result.failure;
}

}  // namespace
}  // namespace EditorTests
