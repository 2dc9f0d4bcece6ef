/*
 * Checks how the text of a UI script becomes a list of steps and how bad scripts are refused.
 * Parse gets the text directly, together with the script's path, which serves both as the base of
 * relative screenshot paths and as the file named in a load error.
 */
#include <gtest/gtest.h>

#include "apps/level-editor/UiScript.h"
#include "engine/assets/LoadError.h"

namespace EditorTests {
namespace {

using Editor::UiScript;

TEST(UiScriptTest, ReadsEveryStepKind) {
  const UiScript script = UiScript::Parse(
      R"({"steps": [{"click": "Generate"}, {"key": "Ctrl+Shift+Z"}, {"type": "abc"}, {"wait": 3},
                    {"expect": "Asset a.json"}, {"absent": "Unsaved marker"}, {"screenshot": "shot.png"},
                    {"quit": true}]})",
      "/tmp/scripts/run.json");
  using Kind = UiScript::Step::Kind;
  // An assertion, because the lines below index up to step 7.
  ASSERT_EQ(script.steps().size(), 8u);
  EXPECT_EQ(script.steps()[0].kind, Kind::Click);
  EXPECT_EQ(script.steps()[0].target, "Generate");
  EXPECT_TRUE(script.steps()[1].key.ctrl && script.steps()[1].key.shift);
  EXPECT_EQ(script.steps()[1].key.Label(), "Ctrl+Shift+Z");
  EXPECT_EQ(script.steps()[3].frames, 3);
  EXPECT_EQ(script.steps()[5].kind, Kind::Absent);
  EXPECT_EQ(script.steps()[6].target, "/tmp/scripts/shot.png");  // beside the script
  EXPECT_EQ(script.steps()[7].kind, Kind::Quit);
}

// The expected path is a JSON pointer with steps counted from 0. A misspelt or second action
// points at the step, a bad value at its key, and a missing step list at the whole document, whose
// pointer is empty.
TEST(UiScriptTest, RefusesBadStepsNamingTheStep) {
  const struct {
    const char* text;
    const char* path;
  } cases[] = {
      {R"({"steps": [{"wait": 1}, {"clik": "Generate"}]})", "/steps/1"},
      {R"({"steps": [{"key": "Ctrl+Nope"}]})", "/steps/0/key"},
      {R"({"steps": [{"wait": -1}]})", "/steps/0/wait"},
      {R"({"steps": [{"click": ""}]})", "/steps/0/click"},
      {R"({"steps": [{"click": "a", "wait": 1}]})", "/steps/0"},
      {R"({"steps": [{"quit": false}]})", "/steps/0/quit"},
      {R"({"step": []})", ""},
      {R"({"steps": [], "patience": 0})", "/patience"},
      {R"({"steps": [], "speed": 2})", "/speed"},
  };
  for (const auto& c : cases) {
    try {
      UiScript::Parse(c.text, "run.json");
      // Reached only when Parse accepts the text. It records the failure without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const Engine::LoadError& e) {
      EXPECT_EQ(e.file(), "run.json");
      EXPECT_EQ(e.jsonPath(), c.path) << c.text;
    }
  }
}

}  // namespace
}  // namespace EditorTests
