#include <gtest/gtest.h>

#include "apps/level-editor/EditorApp.h"
#include "apps/level-editor/EditorTestTypes.h"
#include "engine/assets/TempFolder.h"
#include "game/GameTypes.h"

namespace EditorTests {
namespace {

const std::filesystem::path ShippedContent = std::filesystem::path(OST_SOURCE_DIR) / "content";

class EditorAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
    RegisterEditorTestTypes();
  }
  // The editor, headless, playing `steps` (the JSON list of a UI script) on `content`.
  Editor::EditorRunResult RunScript(const std::filesystem::path& content, const std::string& steps) {
    Editor::EditorOptions options;
    options.contentDir = content.string();
    options.headless = true;
    options.width = 1280;
    options.height = 800;
    options.script = folder.Write("script.json", "{\"steps\": " + steps + "}").string();
    options.dataDir = (folder.path() / "data").string();
    return Editor::EditorApp(options).Run();
  }
  // A copy of the shipped content the test may change.
  std::filesystem::path CopyOfContent() {
    const std::filesystem::path copy = folder.path() / "content";
    std::filesystem::copy(ShippedContent, copy, std::filesystem::copy_options::recursive);
    return copy;
  }

  TestSupport::TempFolder folder;
};

TEST_F(EditorAppTest, ABadAssetFileShowsItsErrorAndTheEditorKeepsRunning) {
  const std::filesystem::path content = CopyOfContent();
  const std::string bad = R"({"type": "Note", "count": "many"})";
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
  EXPECT_GE(result.errorsLogged, 1u);
  EXPECT_EQ(folder.Read("content/notes/Bad.json"), bad);
}

TEST_F(EditorAppTest, ThePreviewPlaysTheSceneWithoutAnErrorLogged) {
  const Editor::EditorRunResult result = RunScript(ShippedContent, R"([{"expect": "Preview picture"}, {"wait": 90}])");
  EXPECT_FALSE(result.scriptFailed) << result.failure;
  EXPECT_GE(result.previewFrames, 90u);
  EXPECT_EQ(result.previewErrors, 0u);
  EXPECT_EQ(result.errorsLogged, 0u);
}

TEST_F(EditorAppTest, AScriptThatNamesAMissingWidgetFailsAndSaysWhich) {
  const Editor::EditorRunResult result = RunScript(ShippedContent, R"([{"click": "No such button"}])");
  EXPECT_TRUE(result.scriptFailed);
  EXPECT_NE(result.failure.find("step 0 (click \"No such button\")"), std::string::npos) << result.failure;
}

}  // namespace
}  // namespace EditorTests
