/*
 * Loads project settings from small JSON texts and checks the resulting values, the defaults for
 * missing keys and the exact error texts. Each text is written to project.json in a temporary
 * folder and read back by ProjectSettings::Load, so the tests go through a real file.
 */
#include <gtest/gtest.h>

#include "engine/assets/LoadError.h"
#include "engine/assets/ProjectSettings.h"
#include "tests/engine/assets/TempFolder.h"

namespace {

using Engine::ProjectSettings;

class ProjectSettingsTest : public ::testing::Test {
 protected:
  // Rewrites the same file on every call. The second argument is the name errors begin with, which
  // keeps the temporary folder's path out of the expected texts.
  ProjectSettings Load(const char* text) {
    return ProjectSettings::Load(folder.Write("project.json", text), "project.json");
  }
  TestSupport::TempFolder folder;
};

TEST_F(ProjectSettingsTest, EveryKeyIsReadAndTheMatrixStaysSymmetric) {
  const ProjectSettings s = Load(R"({
    "layers": {"Default": 0, "Player": 8, "Debris": 11},
    "disabledCollisions": [["Debris", "Player"], [11, 11]],
    "gravity": [0, -20, 0], "queriesHitTriggers": false,
    "fixedDeltaTime": 0.01, "maximumDeltaTime": 0.1, "targetFrameRate": 30})");
  EXPECT_EQ(s.layers.Find("Player"), 8);
  EXPECT_EQ(s.layers.Name(11), "Debris");
  // The pair is given once, by name, as Debris and Player, and must hold in both orders. [11, 11]
  // turns off a layer against itself by number, while 8 with 8 and 0 with 11 were not listed and
  // still collide.
  EXPECT_FALSE(s.Collides(8, 11));
  EXPECT_FALSE(s.Collides(11, 8));
  EXPECT_FALSE(s.Collides(11, 11));
  EXPECT_TRUE(s.Collides(8, 8));
  EXPECT_TRUE(s.Collides(0, 11));
  EXPECT_EQ(s.gravity, (Engine::Vec3{0, -20, 0}));
  EXPECT_FALSE(s.queriesHitTriggers);
  EXPECT_EQ(s.fixedDeltaTime, 0.01f);
  EXPECT_EQ(s.maximumDeltaTime, 0.1f);
  EXPECT_EQ(s.targetFrameRate, 30);

  const ProjectSettings defaults = Load("{}");
  EXPECT_EQ(defaults.layers.Name(0), "Default");
  // Neither 3 nor 30 has a name here; layers collide by number whether named or not.
  EXPECT_TRUE(defaults.Collides(3, 30));
  EXPECT_TRUE(defaults.queriesHitTriggers);
  EXPECT_EQ(defaults.fixedDeltaTime, 0.02f);
}

TEST_F(ProjectSettingsTest, BadSettingsNameTheValue) {
  struct Case {
    const char* text;
    const char* error;
  };
  // For the doubled layer the error lands on Hero, the later key in the file, though it sorts
  // before Player. Debris is unknown in the third case because that text defines no layers, which
  // leaves Default as the one name offered.
  const Case cases[] = {
      {R"({"layers": {"Player": 32}})",
       "project.json: at /layers/Player: expected a non-empty layer name with a number 0..31, got 32"},
      {R"({"layers": {"Player": 8, "Hero": 8}})", "project.json: at /layers/Hero: layer 8 is named twice"},
      {R"({"disabledCollisions": [["Player", "Debris"]]})",
       "project.json: at /disabledCollisions/0/0: expected a layer name (Default) or a layer number 0..31, got "
       "\"Player\""},
      {R"({"disabledCollisions": [["Default"]]})",
       "project.json: at /disabledCollisions/0: expected a pair of layers [\"A\", \"B\"], got [\"Default\"]"},
      {R"({"fixedDeltaTime": 0})",
       "project.json: at /fixedDeltaTime: expected a time in seconds of at least 0.000100, got 0"},
      {R"({"targetFrameRate": 0})",
       "project.json: at /targetFrameRate: expected a frame rate above 0, or -1 for the platform's, got 0"},
      {R"({"gravity": "down"})", "project.json: at /gravity: expected a list of 3 numbers [x, y, z], got \"down\""},
      {R"({"tags": []})",
       "project.json: at /tags: unknown key 'tags' of the project settings (its keys: layers, disabledCollisions, "
       "gravity, "
       "queriesHitTriggers, fixedDeltaTime, maximumDeltaTime, targetFrameRate)"},
  };
  for (const Case& c : cases) {
    try {
      Load(c.text);
      ADD_FAILURE() << c.text;
    } catch (const Engine::LoadError& e) {
      // Compares the whole text, so a change to a message or to the list of known keys has to be
      // made here too.
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

}  // namespace
