/*
 * Plays a small scene with the autoplay bot as the only source of input and checks how the run
 * ends. Play sets up a headless frame loop, feeds the bot each frame and returns the run's report;
 * the tests read that together with the bot's own record of outcome and holds.
 */
#include <gtest/gtest.h>

#include "engine/app/FrameLoop.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/Autoplay/AutoplayBot.h"
#include "game/GameLaunch.h"
#include "game/GameTypes.h"
#include "tests/engine/assets/TempFolder.h"

namespace AutoplayTests {
namespace {

using Ostwick::Autoplay::AutoplayBot;

// The bot on its hand-laid lane: a thin wall near the start, then a deep block whose landing lies farther ahead.
class AutoplayBotTest : public ::testing::Test {
 protected:
  AutoplayBotTest() { Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared()); }

  Engine::RunReport Play(AutoplayBot& bot) {
    Engine::RunnerOptions o;
    o.headless = true;
    o.contentDir = std::string(OST_SOURCE_DIR) + "/content";
    o.sceneFile = std::string(OST_SOURCE_DIR) + "/content/scenes/AutoplayTest.json";
    o.dataDir = (folder.path() / "data").string();
    // An upper limit, so a bot that never reaches its goal cannot run on forever.
    o.frames = 1200;
    Engine::FrameLoop runner(o);
    runner.SetSetup(Ostwick::LaunchSetup(o));
    // The bot is captured by reference, which holds because Run returns before the caller's bot
    // goes away.
    runner.SetInputSource([&bot](Engine::Runtime& runtime, Engine::Input& input, std::int64_t frame) {
      bot.Feed(runtime, input, frame);
    });
    return runner.Run();
  }

  // Gives each test a data folder of its own, so nothing saved by one run reaches the next.
  TestSupport::TempFolder folder;
  Engine::LogRecorder quiet;
};

TEST_F(AutoplayBotTest, HoldsLongerForTheFartherLandingAndWins) {
  AutoplayBot bot({AutoplayBot::Goal::Win, false});
  const Engine::RunReport report = Play(bot);
  EXPECT_EQ(bot.outcome(), AutoplayBot::Outcome::Won);
  EXPECT_TRUE(bot.goalReached());
  EXPECT_TRUE(report.quit) << "a headless bot ends the run once the win panel has been shown";
  ASSERT_EQ(bot.holds().size(), 2u) << "one charge through the wall, one over the deep block";
  // The thin wall comes first on the lane, so entry 0 is its hold and entry 1 the deep block's.
  EXPECT_GT(bot.holds()[1], bot.holds()[0] + 5);
  EXPECT_EQ(report.errors, 0u);
}

TEST_F(AutoplayBotTest, LosesOnRequestWithoutCharging) {
  AutoplayBot bot({AutoplayBot::Goal::Lose, false});
  const Engine::RunReport report = Play(bot);
  EXPECT_EQ(bot.outcome(), AutoplayBot::Outcome::Lost);
  EXPECT_TRUE(bot.goalReached());
  EXPECT_TRUE(bot.holds().empty());
  EXPECT_LT(report.frames, 1200);
}

}  // namespace
}  // namespace AutoplayTests
