#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"

namespace Engine {

// A command line that cannot be run; the message says which option and why.
class UsageError : public Error {
 public:
  using Error::Error;
};

// The command line of a game executable built on the frame loop; RunnerOptions.cpp holds the one table of options
// that both parses and prints the help.
struct RunnerOptions {
  bool headless = false;
  bool windowed = false;
  bool help = false;
  bool version = false;
  // The console: errors only (quiet), or the info lines too (verbose); by default errors and the run's summary.
  bool quiet = false;
  bool verbose = false;
  // The frame rate at the end of the run.
  bool stats = false;
  // No sound, from the start (the mute key turns it back on).
  bool mute = false;
  // The game's debug keys (level switching and the like); off for players.
  bool debug = false;
  // The game plays itself through the touch input; to lose rather than to win when autoplayLose.
  bool autoplay = false;
  bool autoplayLose = false;
  // Screenshots: written at the chosen frames (none given: the last frame).
  std::string screenshot;
  std::vector<std::int64_t> screenshotFrames;
  // The picture (headless) or the window asked for (windowed); portrait phone by default.
  int width = 1080;
  int height = 1920;
  // A build index ("2") or a scene file; none: scene 0.
  std::optional<int> sceneIndex;
  std::string sceneFile;
  // None: the script's "frames", else DefaultFrames.
  std::optional<int> frames;
  float frameTime = 1.0f / 60.0f;
  std::uint64_t seed = 0;
  std::string script;
  std::string trace;
  std::vector<std::string> traceLayers;
  std::string dump;
  std::string dataDir;
  std::string contentDir;

  static constexpr int DefaultFrames = 600;

  // Raises UsageError.
  static RunnerOptions Parse(const std::vector<std::string>& arguments);
  // The help: a line per option; `keys` (the game's keys, a line each) closes it.
  static std::string Usage(std::string_view program, std::string_view keys = {});
};

}  // namespace Engine
