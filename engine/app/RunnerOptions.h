#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Error.h"

namespace Engine {

// A command line that cannot be run; the message says which option and why.
class UsageError : public Error {
 public:
  using Error::Error;
};

// The command line of the game executable:
//   teleport-runner [--headless | --windowed] [--scene <build index or file>] [--frames N] [--frame-time S]
//                   [--seed S] [--script input.json] [--trace trace.jsonl] [--trace-layers A,B] [--dump state.json]
//                   [--screenshot out.png] [--screenshot-frames 30,120] [--resolution 1080x1920]
//                   [--data-dir DIR] [--content DIR]
struct RunnerOptions {
  bool headless = false;
  bool windowed = false;
  bool help = false;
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
  static std::string Usage();
};

}  // namespace Engine
