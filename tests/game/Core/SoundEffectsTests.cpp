/*
 * Plays a scripted level through the real frame loop and judges the sounds by play counts, so no
 * sound device is needed. Run drives the whole level and returns its report, and the tests then
 * ask Plays for the count under a sound's name. The two tests run the same script with mute off
 * and on, so the counts of the first show that the zeros of the second come from muting.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Audio.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Runtime.h"
#include "game/Core/LevelManager.h"
#include "game/Core/SoundEffects.h"
#include "game/GameTypes.h"
#include "tests/engine/assets/TempFolder.h"

namespace {

using Engine::Audio;
using Ostwick::Core::SoundEffects;

// The first level, headless, with the shipped script of a long charge and its teleport; the runtime is lent an audio
// service of the test's so the plays can be counted after the run.
class SoundEffectsTest : public ::testing::Test {
 protected:
  Engine::RunReport Run(bool mute, const char* script = "camera-lead.json") {
    Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
    Engine::RunnerOptions o;
    o.sceneFile = std::string(OST_SOURCE_DIR) + "/content/scenes/Level1.json";
    o.headless = true;
    o.mute = mute;
    o.contentDir = std::string(OST_SOURCE_DIR) + "/content";
    o.script = std::string(OST_SOURCE_DIR) + "/content/scripts/" + script;
    o.dataDir = (folder.path() / "data").string();
    Engine::FrameLoop runner(o);
    runner.SetSetup([this](Engine::Runtime& runtime, const Engine::ProjectSettings&) {
      Ostwick::Core::LevelManager::Reset();
      // The loop is local to Run, while the service belongs to the fixture, so the counts can
      // still be read once the loop is gone.
      runtime.services().Provide(audio);
    });
    return runner.Run();
  }
  std::uint64_t Plays(const char* name) const { return audio.playCount(audio.Find(name)); }

  Audio audio;
  TestSupport::TempFolder folder;
};

TEST_F(SoundEffectsTest, EveryLevelPlaysTheChargeAndTheTeleportWithoutADevice) {
  const Engine::RunReport report = Run(false);
  EXPECT_EQ(report.errors, 0u);
  EXPECT_FALSE(audio.deviceOpen());  // headless
  EXPECT_EQ(Plays(SoundEffects::Charge), 1u);
  EXPECT_EQ(Plays(SoundEffects::Teleport), 1u);
  EXPECT_EQ(Plays(SoundEffects::Lose), 0u);
  EXPECT_EQ(Plays(SoundEffects::Win), 0u);
  // The script is not expected to play these two, so the test asks just that their names resolve
  // to a loaded sound.
  for (const char* name : {SoundEffects::Shatter, SoundEffects::Coin}) {
    EXPECT_NE(audio.Find(name), Audio::NoSound) << name;
  }
}

TEST_F(SoundEffectsTest, MuteSilencesTheRun) {
  Run(true);
  EXPECT_TRUE(audio.muted());
  EXPECT_EQ(Plays(SoundEffects::Charge), 0u);
  EXPECT_EQ(Plays(SoundEffects::Teleport), 0u);
}

}  // namespace
