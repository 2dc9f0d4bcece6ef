#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/RunnerOptions.h"

namespace Engine {

class IFramePresenter;
class Input;
class Runtime;
struct ProjectSettings;

// What a run did, for the summary line and for tests.
struct RunReport {
  std::int64_t frames = 0;
  std::uint64_t fixedSteps = 0;
  std::uint64_t routinesResumed = 0;
  // Every error line logged during the run.
  std::uint64_t errors = 0;
  // What the options asked for and the run could not do ("1 of 2 screenshots not written"); a run with any has failed.
  std::vector<std::string> unfinished;
  int activeScene = -1;
  std::string scene;
  bool quit = false;
};

// The frame loop of a run, headless or in a window (a presenter puts the frames on a display), the one every test,
// benchmark and demo drives: the content folder's project settings (clock and physics world), scene list and stored
// settings, then the chosen scene for a number of frames of a fixed frame time, fed by an input script, with an
// optional trace and final state dump. The same options give the same trace and dump, byte for byte.
class FrameLoop {
 public:
  explicit FrameLoop(RunnerOptions options) : _options(std::move(options)) {}

  // Called once the runtime and its physics world (made from the project settings) exist, before the first scene
  // loads: the game resets its class-level state here.
  using Setup = std::function<void(Runtime&, const ProjectSettings&)>;
  void SetSetup(Setup setup) { _setup = std::move(setup); }
  void SetPresenter(IFramePresenter* presenter) { _presenter = presenter; }
  // Feeds each frame's input after the script's events, before the frame runs: a player of the game's own (the
  // autoplay) touches the screen here the way a finger does. It ends the run by asking the input to quit.
  using InputSource = std::function<void(Runtime&, Input&, std::int64_t frame)>;
  void SetInputSource(InputSource source) { _inputSource = std::move(source); }
  // The app's folder under the user's data folder (such as "Studio/Game"), for runs without --data-dir.
  void SetDataFolderName(std::filesystem::path name) { _dataFolderName = std::move(name); }

  // Raises Error (LoadError for a bad file, UsageError for an option that does not fit the content).
  RunReport Run();

  // The given folder, else the first "content" folder holding a scenes.json found from the executable's folder
  // upward, then the installed one (share/... beside the executable's bin folder), then from the working folder upward.
  static std::filesystem::path FindContentRoot(const std::string& given);

 private:
  RunnerOptions _options;
  Setup _setup;
  InputSource _inputSource;
  IFramePresenter* _presenter = nullptr;
  std::filesystem::path _dataFolderName;
};

}  // namespace Engine
