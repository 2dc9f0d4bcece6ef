/*
 * Runs a SceneList on a small folder of real JSON files and follows the scene changes through the
 * lines that Recorder components write to a shared log. LoadSceneNow switches at once; LoadScene
 * and ReloadActiveScene ask for a switch that happens at the end of a Tick, so the tests tick
 * before they look. The log is cleared just before the step under test, to keep earlier callbacks
 * out of the comparison.
 */
#include <gtest/gtest.h>

#include "engine/app/SceneList.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/engine/app/AppTestTypes.h"
#include "tests/engine/assets/TempFolder.h"

namespace AppTests {
namespace {

using Strings = std::vector<std::string>;

class SceneListTest : public ::testing::Test {
 protected:
  // Runs before the members below it are made: they read the files.
  bool WriteContent() {
    // GoogleTest builds a new fixture for each test, so in one process this runs several times.
    // The static log outlives the fixture and would carry lines over from the test before.
    RegisterAppTestTypes();
    Recorder::log.clear();
    content.Write("scenes.json", R"({"scenes": ["scenes/A.json", "scenes/B.json", "scenes/Bad.json"]})");
    // The Switcher sits on A1, ahead of A2, so that A2 still has its frame to run after the
    // request for scene 1 is made.
    content.Write("scenes/A.json", R"({"objects": [
      {"name": "A1", "components": [{"type": "Recorder", "tag": "A1", "frames": true},
                                    {"type": "Switcher", "atFrame": 2, "scene": 1}]},
      {"name": "A2", "components": [{"type": "Recorder", "tag": "A2", "frames": true}]}]})");
    content.Write("scenes/B.json",
                  R"({"objects": [{"name": "B1", "components": [{"type": "Recorder", "tag": "B1"}]}]})");
    // The misspelled "tagg" lets the file pass ReadList, which accepts it because it exists; the
    // fault shows when the scene is loaded.
    content.Write("scenes/Bad.json",
                  R"({"objects": [{"name": "X", "components": [{"type": "Recorder", "tagg": 1}]}]})");
    return true;
  }

  // Members are built in the order of their declaration: the folder, its files, the database and
  // loader on top of it, and last the list, which reads scenes.json during its construction.
  // Moving "written" below "scenes" would leave ReadList without a file. In the other direction
  // the runtime, which holds the SceneList, is destroyed before the loader and database.
  TestSupport::TempFolder content;
  bool written = WriteContent();
  Engine::AssetDatabase assets{content.path(), Engine::LayerNames()};
  Engine::SceneLoader loader{assets};
  Engine::Runtime runtime;
  Engine::SceneList& scenes =
      runtime.services().Emplace<Engine::SceneList>(runtime, loader, Engine::SceneList::ReadList(assets));
};

TEST_F(SceneListTest, TheSwitchHappensAfterTheRequestingFrameOldObjectsFirst) {
  EXPECT_EQ(scenes.activeSceneIndex(), -1);
  scenes.LoadSceneNow(0);
  EXPECT_EQ(scenes.activeSceneIndex(), 0);
  EXPECT_EQ(scenes.activeScenePath(), "scenes/A.json");
  // The Switcher waits for its second frame, so this Tick passes without a request and uses up the
  // first callbacks of scene A.
  runtime.Tick(0.02f);
  Recorder::log.clear();

  runtime.Tick(0.02f);
  // A2.OnFrame after LoadScene(1) shows that the request is merely noted during the frame. B1 is
  // created in this same Tick but gets its OnStart in the next one.
  EXPECT_EQ(Recorder::log,
            (Strings{"A1.OnFrame", "LoadScene(1)", "A2.OnFrame", "A1.OnDestroy", "A2.OnDestroy", "B1.OnCreate"}))
      << "code after the request still sees the old scene; its objects go before the new ones come";
  EXPECT_EQ(scenes.activeSceneIndex(), 1);
  Recorder::log.clear();
  runtime.Tick(0.02f);
  EXPECT_EQ(Recorder::log, (Strings{"B1.OnStart"}));
  EXPECT_EQ(runtime.FindObject("A1"), nullptr);
}

TEST_F(SceneListTest, ABadSceneFileLeavesTheRunningSceneInPlace) {
  scenes.LoadSceneNow(1);
  Engine::LogRecorder log;
  // The bad file is found at the time of the request, which returns false and logs. The single log
  // line after the Tick shows that no second attempt follows.
  EXPECT_FALSE(scenes.LoadScene(2));
  runtime.Tick(0.02f);
  EXPECT_EQ(scenes.activeSceneIndex(), 1);
  EXPECT_NE(runtime.FindObject("B1"), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text,
            "Scene 2 could not be loaded: scenes/Bad.json: at /objects/0/components/0/tagg: unknown field 'tagg' of "
            "Recorder (its fields: tag, frames) (scene 2 of the scene list scenes.json at /scenes/2)");
  // Unlike LoadScene, the immediate form passes the error on to its caller.
  EXPECT_THROW(scenes.LoadSceneNow(2), Engine::LoadError);
  EXPECT_NE(runtime.FindObject("B1"), nullptr) << "a failed load at once leaves the scene too";
}

TEST_F(SceneListTest, AnEntryThatIsNoSceneNamesTheSceneList) {
  content.Write("templates/Crate.json", R"({"name": "Crate"})");
  content.Write("scenes.json", R"({"scenes": ["scenes/A.json", "templates/Crate.json"]})");
  // The fixture's own list was read before scenes.json was rewritten, so the new entries need a
  // second SceneList.
  Engine::SceneList list(runtime, loader, Engine::SceneList::ReadList(assets));
  try {
    list.LoadSceneNow(1);
    ADD_FAILURE() << "a template loaded as a scene";
  } catch (const Engine::LoadError& e) {
    EXPECT_STREQ(e.what(),
                 "templates/Crate.json: at /name: unknown key 'name' of a scene (its keys: objects) (scene 1 of the "
                 "scene list scenes.json at /scenes/1)");
  }
}

TEST_F(SceneListTest, IndicesOutsideTheListAreRefused) {
  EXPECT_EQ(scenes.sceneCount(), 3);
  // A wrong index throws, whereas a scene file that cannot be loaded makes LoadScene return false.
  EXPECT_THROW(scenes.LoadScene(3), Engine::Error);
  EXPECT_THROW(scenes.LoadScene(-1), Engine::Error);
  EXPECT_EQ(scenes.scenePath(1), "scenes/B.json");
}

TEST_F(SceneListTest, TheListNamesExistingSceneFiles) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"scenes": ["scenes/A.json", "scenes/Gone.json"]})",
       "scenes.json: at /scenes/1: the scene file 'scenes/Gone.json' does not exist"},
      {R"({"scenes": "scenes/A.json"})",
       "scenes.json: at /scenes: expected a list of scene file paths, got \"scenes/A.json\""},
      {R"({"scenes": [], "first": 0})",
       "scenes.json: at /first: unknown key 'first' of the scene list (its keys: scenes)"},
      {R"({"scenes": ["../A.json"]})", "scenes.json: at /scenes/0: the path '../A.json' leaves the content folder"},
      {R"({"scenes": ["scenes/Out.json"]})",
       "scenes.json: at /scenes/0: the scene file 'scenes/Out.json': the file is a link to '/etc/hostname', outside "
       "the "
       "content folder"},
  };
  // The entry has no ".." in it, so the way out of the folder shows only when the link is
  // followed.
  std::filesystem::create_symlink("/etc/hostname", content.path() / "scenes" / "Out.json");
  for (const Case& c : cases) {
    content.Write("scenes.json", c.text);
    try {
      Engine::SceneList::ReadList(assets);
      ADD_FAILURE() << c.text;
    } catch (const Engine::LoadError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

// A scene opened from a file outside the list can be loaded again, from its file, as a list scene is by its index.
TEST_F(SceneListTest, TheRunningSceneIsLoadedAgainFromTheListOrFromItsFile) {
  EXPECT_FALSE(scenes.ReloadActiveScene()) << "nothing runs yet";
  content.Write("elsewhere/C.json",
                R"({"objects": [{"name": "C1", "components": [{"type": "Recorder", "tag": "C1"}]}]})");
  // The first argument is the file to open; the second is the name that activeScenePath gives
  // back.
  scenes.LoadSceneFileNow(content.path() / "elsewhere/C.json", "elsewhere/C.json");
  runtime.Tick(0.02f);
  Recorder::log.clear();
  EXPECT_TRUE(scenes.ReloadActiveScene());
  runtime.Tick(0.02f);
  // There is no OnStart here because the reload comes at the end of the Tick; the new C1 would
  // start in the next one.
  EXPECT_EQ(Recorder::log, (Strings{"C1.OnDestroy", "C1.OnCreate"}));
  // An index of -1 therefore does not mean that nothing runs: a scene opened by file has it too.
  EXPECT_EQ(scenes.activeSceneIndex(), -1);
  EXPECT_EQ(scenes.activeScenePath(), "elsewhere/C.json");

  scenes.LoadSceneNow(1);
  runtime.Tick(0.02f);
  Recorder::log.clear();
  EXPECT_TRUE(scenes.ReloadActiveScene());
  runtime.Tick(0.02f);
  EXPECT_EQ(Recorder::log, (Strings{"B1.OnDestroy", "B1.OnCreate"}));
  EXPECT_EQ(scenes.activeSceneIndex(), 1);
}

}  // namespace
}  // namespace AppTests
