/*
 * Runs the complete frame loop without a window on small scenes in a temporary folder, then reads
 * back the run report, the trace and the state dump. The fixture's first scene pulses and asks for
 * the second one, and Options gives each run name its own output files, so several runs can share
 * the content. Tests vary a run by rewriting a content file or changing an option before they
 * start the loop. The contact test at the end builds its own content with physics objects.
 */
#include <gtest/gtest.h>

#include "engine/app/Display.h"
#include "engine/app/DisplayPresenter.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/Json.h"
#include "engine/assets/LoadError.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/engine/app/AppTestTypes.h"
#include "tests/engine/assets/TempFolder.h"

namespace AppTests {
namespace {

using Engine::Json;

class FrameLoopTest : public ::testing::Test {
 protected:
  FrameLoopTest() {
    // The scenes below name these types, so they must be registered before a loop loads them.
    RegisterAppTestTypes();
    content.Write("content/scenes.json", R"({"scenes": ["scenes/Beat.json", "scenes/Other.json"]})");
    content.Write("content/project.json", R"({"layers": {"Player": 8}, "fixedDeltaTime": 0.025})");
    // Pulse fires in frames 10, 20 and 30, and the switch is asked for in frame 30 as well.
    content.Write("content/scenes/Beat.json", R"({"objects": [
      {"name": "Beat", "layer": "Player", "position": [1, 2, 3],
       "components": [{"type": "Pulse", "every": 10}, {"type": "Switcher", "atFrame": 30, "scene": 1}],
       "children": [{"name": "Child", "rotation": [0, 90, 0]}]}]})");
    content.Write("content/scenes/Other.json",
                  R"({"objects": [{"name": "Other", "components": [{"type": "Pulse", "every": 7}]}]})");
    // The script sets the length of the run to 50 frames, as Options leaves the frame count alone.
    content.Write("input.json", R"({"frames": 50, "events": [{"frame": 45, "key": "F2"}]})");
  }

  Engine::RunnerOptions Options(const std::string& run, std::uint64_t seed = 7) {
    Engine::RunnerOptions o;
    o.headless = true;
    o.contentDir = (content.path() / "content").string();
    o.script = (content.path() / "input.json").string();
    o.trace = (content.path() / (run + ".jsonl")).string();
    o.dump = (content.path() / (run + ".json")).string();
    // A data folder for each run name keeps settings stored by one run from reaching another.
    o.dataDir = (content.path() / (run + "-data")).string();
    o.seed = seed;
    return o;
  }

  // Each line of the trace is a JSON document of its own. A malformed line makes the parser throw,
  // which fails the test.
  std::vector<Json> TraceLines(const std::string& run) {
    std::vector<Json> lines;
    std::istringstream in(content.Read(run + ".jsonl"));
    for (std::string line; std::getline(in, line);) {
      lines.push_back(Json::parse(line));
    }
    return lines;
  }

  TestSupport::TempFolder content;
  Engine::LogRecorder quiet;
};

TEST_F(FrameLoopTest, TheSameOptionsGiveTheSameTraceAndDumpByteForByte) {
  const Engine::RunReport first = Engine::FrameLoop(Options("a")).Run();
  const Engine::RunReport second = Engine::FrameLoop(Options("b")).Run();
  EXPECT_EQ(first.frames, 50);
  EXPECT_EQ(first.fixedSteps, second.fixedSteps);
  // The run ended in the second scene, so the comparison below also covers a scene switch.
  EXPECT_EQ(first.activeScene, 1);
  // Two empty traces would be equal as well, so this makes sure there is something to compare.
  EXPECT_FALSE(content.Read("a.jsonl").empty());
  EXPECT_EQ(content.Read("a.jsonl"), content.Read("b.jsonl"));
  EXPECT_EQ(content.Read("a.json"), content.Read("b.json"));

  // Only the seed differs in substance. It shows in the dump because Pulse keeps its last random
  // number as state.
  Engine::FrameLoop(Options("c", 8)).Run();
  EXPECT_NE(content.Read("a.json"), content.Read("c.json")) << "the seed reaches the random source";
}

TEST_F(FrameLoopTest, TheTraceListsLoadsSwitchesEventsAndLogLinesByFrame) {
  Engine::FrameLoop(Options("a")).Run();
  const std::vector<Json> lines = TraceLines("a");
  ASSERT_GE(lines.size(), 6u);
  // The first scene goes through the same request and switch as later ones, both in frame 0.
  EXPECT_EQ(lines[0], Json::parse(R"({"frame": 0, "type": "sceneRequest", "index": 0, "scene": "scenes/Beat.json"})"));
  EXPECT_EQ(lines[1], Json::parse(R"({"frame": 0, "type": "sceneSwitch", "index": 0, "scene": "scenes/Beat.json"})"));
  // The trace counts frames from 0 and the clock from 1, so the pulse of clock frame 10 is traced
  // in frame 9 while its first argument is 10.
  EXPECT_EQ(lines[2].at("frame"), 9);
  EXPECT_EQ(lines[2].at("type"), "event");
  EXPECT_EQ(lines[2].at("publisher"), "Beat");
  EXPECT_EQ(lines[2].at("event"), "OnPulse");
  EXPECT_TRUE(lines[2].at("args").get<std::string>().starts_with("10, 0."));
  // Counted rather than searched for, so a request or switch traced twice fails too. Index 1
  // leaves out the initial load of scene 0.
  int requests = 0;
  int switches = 0;
  for (const Json& line : lines) {
    if (line.at("type") == "sceneRequest" && line.at("index") == 1) {
      EXPECT_EQ(line.at("frame"), 29);
      ++requests;
    }
    if (line.at("type") == "sceneSwitch" && line.at("index") == 1) {
      EXPECT_EQ(line.at("frame"), 29) << "the switch ends the requesting frame";
      ++switches;
    }
  }
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(switches, 1);
}

TEST_F(FrameLoopTest, TheDumpHoldsObjectsClockSettingsAndScene) {
  // Replaces the scene with one that has no Switcher, so scene 0 is still active when the dump is
  // written.
  content.Write("content/scenes/Beat.json", R"({"objects": [
      {"name": "Beat", "layer": "Player", "position": [1, 2, 3], "components": [{"type": "Pulse", "every": 10}],
       "children": [{"name": "Child", "position": [0, 1, 0], "rotation": [0, 90, 0]}]}]})");
  Engine::RunnerOptions o = Options("a");
  // Takes precedence over the 50 frames of the script. It also lets Pulse fire twice, in frames 10
  // and 20.
  o.frames = 20;
  Engine::FrameLoop(o).Run();
  const Json dump = Json::parse(content.Read("a.json"));
  EXPECT_EQ(dump.at("activeScene"), 0);
  EXPECT_EQ(dump.at("scene"), "scenes/Beat.json");
  EXPECT_EQ(dump.at("clock").at("fixedDeltaTime"), 0.025);
  EXPECT_EQ(dump.at("clock").at("frameCount"), 20);
  EXPECT_EQ(dump.at("stats").at("frames"), 20);
  EXPECT_EQ(dump.at("storedSettings"), Json::parse(R"({"ints": {}, "strings": {}})"));
  // The dump lists the hierarchy flat, a parent before its child, and the path shows the nesting.
  ASSERT_EQ(dump.at("objects").size(), 2u);
  const Json& beat = dump.at("objects")[0];
  EXPECT_EQ(beat.at("path"), "Beat");
  EXPECT_EQ(beat.at("layer"), "Player");
  EXPECT_EQ(beat.at("position"), Json::parse("[1, 2, 3]"));
  const Json& pulse = beat.at("components")[0];
  EXPECT_EQ(pulse.at("type"), "Pulse");
  EXPECT_EQ(pulse.at("enabled"), true);
  EXPECT_EQ(pulse.at("fields").at("every"), 10);
  EXPECT_TRUE(pulse.at("fields").contains("last")) << "run-time state is dumped";
  const Json& child = dump.at("objects")[1];
  EXPECT_EQ(child.at("path"), "Beat/Child");
  // The parent at [1, 2, 3] is neither turned nor scaled, so the child's offset [0, 1, 0] is
  // simply added.
  EXPECT_EQ(child.at("position"), Json::parse("[1, 3, 3]")) << "world position";
  EXPECT_EQ(child.at("rotation"), Json::parse("[0, 90, 0]"));
}

TEST_F(FrameLoopTest, AScriptedQuitEndsTheRun) {
  content.Write("input.json", R"({"frames": 50, "events": [{"frame": 12, "quit": true}]})");
  const Engine::RunReport report = Engine::FrameLoop(Options("a")).Run();
  EXPECT_TRUE(report.quit);
  // Script frames count from 0 and the quitting frame is still completed: frames 0 to 12 make 13.
  EXPECT_EQ(report.frames, 13);
}

TEST_F(FrameLoopTest, OptionsThatDoNotFitTheContentAreRefused) {
  Engine::RunnerOptions o = Options("a");
  // The scene list has the indices 0 and 1, so 2 is the first one outside it.
  o.sceneIndex = 2;
  EXPECT_THROW(Engine::FrameLoop(o).Run(), Engine::UsageError);
  // The options are built anew for each case, so an earlier bad value cannot cause the next
  // refusal.
  o = Options("a");
  // The project file names only the layer Player.
  o.traceLayers = {"Water"};
  EXPECT_THROW(Engine::FrameLoop(o).Run(), Engine::UsageError);
  o = Options("a");
  o.contentDir = (content.path() / "nowhere").string();
  EXPECT_THROW(Engine::FrameLoop(o).Run(), Engine::UsageError);
  o = Options("a");
  // An explicit scene file that is missing counts as a failed load, unlike the wrong options
  // above.
  o.sceneFile = (content.path() / "missing.json").string();
  EXPECT_THROW(Engine::FrameLoop(o).Run(), Engine::LoadError);
}

TEST_F(FrameLoopTest, EveryErrorCountsAlsoBeforeTheRuntimeAndOutsideBehaviours) {
  // This is the data folder that Options derives from the run name "a". The JSON breaks off after
  // the key, so reading it fails, yet the run goes on and reports the error.
  content.Write("a-data/settings.json", "{\"ints\": ");
  const Engine::RunReport report = Engine::FrameLoop(Options("a")).Run();
  EXPECT_EQ(report.errors, 1u) << "the corrupt stored settings, read before the runtime exists";
  EXPECT_TRUE(report.unfinished.empty());
}

TEST_F(FrameLoopTest, ScreenshotsThatCouldNotBeWrittenFailTheRun) {
  Engine::Display::Options d;
  d.mode = Engine::Display::Mode::Headless;
  d.width = 64;
  d.height = 64;
  // The display takes its content from the source tree, while the loop runs on the temporary
  // folder.
  d.contentRoot = std::string(OST_SOURCE_DIR) + "/content";
  struct Case {
    const char* name;
    std::string path;
    std::vector<std::int64_t> frames;
    std::uint64_t errors;
    const char* unfinished;
  };
  // A folder already standing at the target path makes writing the image fail.
  std::filesystem::create_directories(content.path() / "folder.png");
  // An empty frame list still asks for one screenshot. A failed write counts as an error and as
  // unfinished, but a frame that never comes is only unfinished: of frames 10 and 99 in a run of
  // 50, the first is written and the second is not.
  const Case cases[] = {
      {"written", (content.path() / "shot.png").string(), {}, 0, nullptr},
      {"a path that is a folder",
       (content.path() / "folder.png").string(),
       {},
       1,
       "1 of 1 screenshots not written (a failed write, or a frame the run never reached)"},
      {"a frame after the run",
       (content.path() / "late.png").string(),
       {10, 99},
       0,
       "1 of 2 screenshots not written (a failed write, or a frame the run never reached)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto display = Engine::Display::Create(d, &error);
    ASSERT_NE(display, nullptr) << error;
    // The presenter takes over the display, so each case has to create a new one.
    Engine::DisplayPresenter presenter(std::move(display), c.path, c.frames);
    Engine::FrameLoop loop(Options("a"));
    // The loop is handed a plain pointer. The presenter is declared before the loop and therefore
    // destroyed after it.
    loop.SetPresenter(&presenter);
    const Engine::RunReport report = loop.Run();
    EXPECT_EQ(report.errors, c.errors);
    if (c.unfinished == nullptr) {
      EXPECT_TRUE(report.unfinished.empty());
    } else {
      EXPECT_EQ(report.unfinished, std::vector<std::string>{c.unfinished});
    }
  }
}

}  // namespace
}  // namespace AppTests

namespace AppTests {
namespace {

// A ball falls from height 5 through a trigger at height 3 onto a floor at 0, which gives one
// overlap that begins and ends and then one contact.
TEST(FrameLoopContactsTest, PairsTouchingATracedLayerAreTraced) {
  // The colliders and the rigid body in the scene are found by type name, so they are registered
  // before the run.
  Engine::RegisterPhysicsTypes(Engine::TypeRegistry::Shared());
  TestSupport::TempFolder content;
  Engine::LogRecorder quiet;
  content.Write("content/scenes.json", R"({"scenes": ["scenes/Drop.json"]})");
  content.Write("content/project.json", R"({"layers": {"Player": 8, "Ground": 9, "Zone": 10}})");
  content.Write("content/scenes/Drop.json", R"({"objects": [
      {"name": "Floor", "layer": "Ground", "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
      {"name": "Gate", "layer": "Zone", "position": [0, 3, 0],
       "components": [{"type": "BoxCollider", "size": [4, 1, 4], "isTrigger": true}]},
      {"name": "Ball", "layer": "Player", "position": [0, 5, 0],
       "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]}]})");
  Engine::RunnerOptions o;
  o.headless = true;
  // There is no script here, so this sets the length. It must give the ball enough time to reach
  // the floor.
  o.frames = 90;
  o.contentDir = (content.path() / "content").string();
  o.dataDir = (content.path() / "data").string();
  o.trace = (content.path() / "t.jsonl").string();
  // A pair is traced when either side is on a listed layer. Only the ball is on Player, and that
  // is enough for both of its pairs.
  o.traceLayers = {"Player"};
  Engine::FrameLoop(o).Run();
  std::vector<std::string> types;
  std::istringstream in(content.Read("t.jsonl"));
  for (std::string line; std::getline(in, line);) {
    const Json j = Json::parse(line);
    // Only lines about a pair of colliders carry layers, so scene and event lines are passed over.
    if (j.contains("layers")) {
      // Which collider is "a" follows the order they joined the world; name the pair in a fixed order.
      std::string a = j.at("a").get<std::string>();
      std::string b = j.at("b").get<std::string>();
      if (b < a) {
        std::swap(a, b);
      }
      types.push_back(j.at("type").get<std::string>() + ":" + a + "-" + b);
    }
  }
  EXPECT_EQ(types,
            (std::vector<std::string>{"overlapBegin:Ball-Gate", "overlapEnd:Ball-Gate", "contactBegin:Ball-Floor"}))
      << "the ball falls through the gate onto the floor";
  // Now only the gate's pairs qualify. The second run writes to the same trace file, so the check
  // also relies on the contact line of the first run being gone.
  o.traceLayers = {"Zone"};
  Engine::FrameLoop(o).Run();
  EXPECT_EQ(content.Read("t.jsonl").find("contactBegin"), std::string::npos) << "Ball and Floor are not traced";
}

}  // namespace
}  // namespace AppTests
