/*
 * Parses lists of command-line arguments into RunnerOptions and compares the resulting fields,
 * then checks that bad input raises a UsageError with an exact text. The lists hold the arguments
 * without a program name. Parse judges single values as well as combinations, such as --headless
 * together with --windowed.
 */
#include <gtest/gtest.h>

#include "engine/app/RunnerOptions.h"

namespace {

using Engine::RunnerOptions;
using Args = std::vector<std::string>;

TEST(RunnerOptionsTest, TheDocumentedCommandLineParses) {
  // A value may be the next argument or be joined to its option with an equals sign, as in
  // --trace=t.jsonl.
  const RunnerOptions o = RunnerOptions::Parse({"--headless",
                                                "--scene",
                                                "2",
                                                "--frames",
                                                "90",
                                                "--frame-time",
                                                "0.02",
                                                "--seed",
                                                "18446744073709551615",
                                                "--script",
                                                "in.json",
                                                "--trace=t.jsonl",
                                                "--dump",
                                                "d.json",
                                                "--data-dir",
                                                "data",
                                                "--trace-layers",
                                                "Player,Obstacle",
                                                "--content",
                                                "c"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.sceneIndex, 2);
  // --scene fills one of two fields: the whole number 2 goes to sceneIndex and leaves sceneFile
  // empty, while scenes/Test.json further down does the reverse.
  EXPECT_TRUE(o.sceneFile.empty());
  EXPECT_EQ(o.frames, 90);
  EXPECT_EQ(o.frameTime, 0.02f);
  // This is 2^64 - 1, the largest 64-bit unsigned value; parsing it through a signed integer or a
  // double would not keep it exact.
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.script, "in.json");
  EXPECT_EQ(o.trace, "t.jsonl");
  EXPECT_EQ(o.dump, "d.json");
  EXPECT_EQ(o.dataDir, "data");
  EXPECT_EQ(o.traceLayers, (Args{"Player", "Obstacle"}));
  EXPECT_EQ(o.contentDir, "c");

  const RunnerOptions shots = RunnerOptions::Parse(
      {"--windowed", "--screenshot", "out.png", "--screenshot-frames", "30,120", "--resolution", "720x1280"});
  EXPECT_TRUE(shots.windowed);
  EXPECT_EQ(shots.screenshot, "out.png");
  EXPECT_EQ(shots.screenshotFrames, (std::vector<std::int64_t>{30, 120}));
  EXPECT_EQ(shots.width, 720);
  EXPECT_EQ(shots.height, 1280);
  EXPECT_EQ(RunnerOptions().width, 1080) << "portrait phone by default";

  const RunnerOptions file = RunnerOptions::Parse({"--scene", "scenes/Test.json"});
  EXPECT_FALSE(file.sceneIndex.has_value());
  EXPECT_EQ(file.sceneFile, "scenes/Test.json");
  // An empty list is a valid command line. frames then stays unset rather than 0, because 0 is
  // itself a count that --frames accepts.
  const RunnerOptions none = RunnerOptions::Parse({});
  EXPECT_FALSE(none.headless);
  EXPECT_FALSE(none.frames.has_value());
  EXPECT_FLOAT_EQ(none.frameTime, 1.0f / 60.0f);
}

TEST(RunnerOptionsTest, BadValuesAreRefusedWithAReason) {
  struct Case {
    Args args;
    const char* message;
  };
  // Several rows sit where common number parsing goes wrong. strtoull turns "-1" into the largest
  // value instead of failing, and 99999999999999999999 has as many digits as the largest seed but
  // is greater, so it must be refused and not wrapped. Comparisons with NaN are false, so a test
  // of the form "x <= 0 || x > 1" would let "nan" through. An empty part in a frame list, as in
  // "1,,2" or "1,2,", is an error and is not skipped, while a lone "," counts as no value given.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames ten: expected a whole number of frames, 0 or more"},
      {{"--frames", "-3"}, "--frames -3: expected a whole number of frames, 0 or more"},
      {{"--frames", "1e3"}, "--frames 1e3: expected a whole number of frames, 0 or more"},
      {{"--frame-time", "0"}, "--frame-time 0: expected seconds above 0 and at most 1, such as 0.0166667"},
      {{"--frame-time", "nan"}, "--frame-time nan: expected seconds above 0 and at most 1, such as 0.0166667"},
      {{"--seed", "-1"}, "--seed -1: expected a whole number 0..18446744073709551615"},
      {{"--seed", "99999999999999999999"},
       "--seed 99999999999999999999: expected a whole number 0..18446744073709551615"},
      {{"--scene", "-1"}, "--scene -1: a build index is a whole number of 0 or more"},
      {{"--scene", ""}, "--scene needs a build index or a scene file"},
      {{"--dump", ""}, "--dump needs a path"},
      {{"--trace-layers", ","}, "--trace-layers needs layer names separated by commas, such as Player,Obstacle"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--fast"}, "unknown option '--fast'"},
      {{"--headless", "--windowed"}, "--headless and --windowed exclude each other"},
      {{"--screenshot-frames", "30,x"},
       "--screenshot-frames 30,x: expected frame numbers of 0 or more, such as 30,120"},
      {{"--screenshot-frames", ","}, "--screenshot-frames needs frame numbers separated by commas, such as 30,120"},
      {{"--screenshot-frames", "1,,2"},
       "--screenshot-frames 1,,2: expected frame numbers of 0 or more, such as 30,120"},
      {{"--screenshot-frames", "1,2,"},
       "--screenshot-frames 1,2,: expected frame numbers of 0 or more, such as 30,120"},
      {{"--screenshot", "no-such-folder/shot.png"},
       "--screenshot no-such-folder/shot.png: the folder 'no-such-folder' does not exist"},
      {{"--resolution", "1080"}, "--resolution 1080: expected WIDTHxHEIGHT in pixels, 16 to 8192, such as 1080x1920"},
      {{"--resolution", "0x10"}, "--resolution 0x10: expected WIDTHxHEIGHT in pixels, 16 to 8192, such as 1080x1920"},
      {{"scene.json"}, "unknown option 'scene.json'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      // The result is dropped because the exception is what counts. The row with
      // no-such-folder/shot.png shows that Parse looks at the disk for that option, so no folder
      // of that name may exist in the working directory of the tests.
      RunnerOptions::Parse(c.args);
      ADD_FAILURE() << "accepted";
    } catch (const Engine::UsageError& e) {
      // Both sides are char pointers, so EXPECT_EQ would compare addresses instead of text.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
