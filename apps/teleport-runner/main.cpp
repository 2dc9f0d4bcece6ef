// The game executable. Headless runs (tests, benchmarks, demos) go through the same frame loop a player's run does.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Display.h"
#include "engine/app/DisplayPresenter.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/RunnerOptions.h"
#include "engine/app/StoredSettings.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/Autoplay/AutoplayBot.h"
#include "game/GameLaunch.h"
#include "game/GameTypes.h"

namespace {

constexpr const char* Program = "teleport-runner";
constexpr const char* WindowTitle = "Teleport Runner";
constexpr const char* Version = "1.0.0";
// In the data folder: every log line of the last run.
constexpr const char* LogFileName = "teleport-runner.log";
// Below the user's data folder; where the level reached is kept.
constexpr const char* DataFolderName = "Ostwick/TeleportRunner";
// A headless autoplay's frame budget when --frames does not give one: a minute of play.
constexpr int AutoplayFrames = 3600;
constexpr const char* Keys =
    "  hold a finger (or the left mouse button)   charge; time slows; lift it to teleport ahead\n"
    "  M                                          sound off or on\n"
    "  F12                                        quit\n"
    "  debug keys, with --debug:\n"
    "  Left Ctrl + F1                             debug mode on or off; in debug mode:\n"
    "  F2                                         invincibility on or off\n"
    "  F4 or the middle mouse button              restart the level\n"
    "  F5                                         restart the game from the first level\n"
    "  keypad + / keypad -                        the next / the previous level\n";

// Looks only at the environment and contacts no display server, so true means that a window is
// worth trying. A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// A window where a display is there (unless --headless), and a headless picture when only screenshots are wanted.
std::unique_ptr<Engine::DisplayPresenter> MakePresenter(const Engine::RunnerOptions& options) {
  // --headless beats everything; --windowed asks for a window even where HasDisplay is false.
  const bool window = !options.headless && (options.windowed || HasDisplay());
  // Null tells main that nothing is to be drawn at all.
  if (!window && options.screenshot.empty()) {
    return nullptr;
  }
  Engine::Display::Options d;
  d.mode = window ? Engine::Display::Mode::Windowed : Engine::Display::Mode::Headless;
  d.width = options.width;
  d.height = options.height;
  d.title = WindowTitle;
  d.contentRoot = Engine::FrameLoop::FindContentRoot(options.contentDir);
  std::string error;
  auto display = Engine::Display::Create(d, &error);
  // The quiet fallback holds only when nobody asked for a picture: with --windowed or
  // --screenshot, a missing display is an error and is thrown below.
  if (display == nullptr && window && !options.windowed && options.screenshot.empty()) {
    return nullptr;  // a display server that will not give a window: fall back to the headless autoplay
  }
  if (display == nullptr) {
    throw Engine::Error("no picture to draw into: " + error);
  }
  return std::make_unique<Engine::DisplayPresenter>(std::move(display), options.screenshot, options.screenshotFrames);
}

// The console shows errors (and with --verbose the info lines); the log file in the data folder keeps every line of
// the run, so that the info lines (one per pooled cube) are there to read without flooding the terminal.
class ConsoleLog {
 public:
  explicit ConsoleLog(const Engine::RunnerOptions& options, const std::filesystem::path& dataFolder)
      : _verbose(options.verbose) {
    std::error_code ec;
    // A failure here is not reported by itself: the open below then fails too, and that prints the
    // one warning. The run goes on without a file.
    std::filesystem::create_directories(dataFolder, ec);
    _file.open(dataFolder / LogFileName, std::ios::trunc);
    if (!_file) {
      std::fprintf(stderr, "%s: cannot write the log file %s; info lines are not kept\n", Program,
                   (dataFolder / LogFileName).string().c_str());
    }
    // The log's own echo is switched off because Write prints to the console itself; otherwise
    // errors could appear twice. The old setting is kept for the destructor.
    _previousEcho = Engine::Log::echo();
    Engine::Log::SetEcho(false);
    // The sink holds this object's address, so it is added last, when the file is open and
    // _verbose is set.
    _token = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view text) { Write(level, text); });
  }
  ~ConsoleLog() {
    // The sink must go before the members do, or a later log line would write through a dead
    // object.
    Engine::Log::RemoveSink(_token);
    Engine::Log::SetEcho(_previousEcho);
  }
  // A copy would hold the same token and remove the sink a second time, while the sink still
  // pointed at the first object.
  ConsoleLog(const ConsoleLog&) = delete;
  ConsoleLog& operator=(const ConsoleLog&) = delete;

 private:
  void Write(Engine::LogLevel level, std::string_view text) {
    const char* name = level == Engine::LogLevel::Error ? "error" : "info";
    if (level == Engine::LogLevel::Error || _verbose) {
      // The text is a string_view and need not end in a zero, so its length is passed along with
      // it.
      std::fprintf(stderr, "[%s] %.*s\n", name, static_cast<int>(text.size()), text.data());
    }
    if (_file) {
      _file << '[' << name << "] " << text << '\n';
    }
  }

  bool _verbose;
  bool _previousEcho = true;
  int _token = 0;
  std::ofstream _file;
};

void PrintReport(const Engine::RunReport& r) {
  // The casts give printf exactly the types its format names, whatever integer types the report
  // uses.
  std::printf(
      "teleport-runner: %lld frames, %llu fixed steps, %llu routines resumed, %llu errors logged; %s scene %d (%s)\n",
      static_cast<long long>(r.frames), static_cast<unsigned long long>(r.fixedSteps),
      static_cast<unsigned long long>(r.routinesResumed), static_cast<unsigned long long>(r.errors),
      r.quit ? "quit in" : "ended in", r.activeScene, r.scene.c_str());
}

// The autoplay's result line; false when it missed its goal.
bool ReportAutoplay(const Ostwick::Autoplay::AutoplayBot& bot, const Engine::RunnerOptions& options,
                    const Engine::RunReport& r, bool quiet) {
  using Outcome = Ostwick::Autoplay::AutoplayBot::Outcome;
  const char* goal = options.autoplayLose ? "lose" : "win";
  // The goal may be to lose, so a won level counts as a miss with --autoplay-lose style options;
  // the message names both the goal and what happened.
  if (!bot.goalReached()) {
    const char* what = bot.outcome() == Outcome::Won    ? "won it"
                       : bot.outcome() == Outcome::Lost ? "lost it"
                                                        : "reached no end";
    std::fprintf(stderr, "%s: autoplay: %s was to %s but %s within %lld frames\n", Program, r.scene.c_str(), goal, what,
                 static_cast<long long>(r.frames));
    return false;
  }
  // Quiet drops only the success line; a miss has already been printed above.
  if (quiet) {
    return true;
  }
  std::string holds;
  for (const int h : bot.holds()) {
    // The comma goes before each number but the first, so holds of 12, 7 and 30 frames give
    // "12,7,30".
    holds += (holds.empty() ? "" : ",") + std::to_string(h);
  }
  std::printf("%s: autoplay: %s %s at frame %lld after %zu charges (held frames: %s)\n", Program,
              options.autoplayLose ? "lost" : "won", r.scene.c_str(), static_cast<long long>(bot.outcomeFrame()),
              bot.holds().size(), holds.empty() ? "none" : holds.c_str());
  return true;
}

}  // namespace

// Settles the options first, then builds the presenter, the bot and the frame loop from them.
// Exits with 0 on success, 1 when the run or the autoplay failed and 2 for bad usage.
int main(int argc, char** argv) {
  Engine::RunnerOptions options;
  try {
    options = Engine::RunnerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const Engine::UsageError& e) {
    std::fprintf(stderr, "%s: %s\n%s", Program, e.what(), Engine::RunnerOptions::Usage(Program, Keys).c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", Engine::RunnerOptions::Usage(Program, Keys).c_str());
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", Program, Version);
    return 0;
  }
  // Checked before the log is set up, so this refusal leaves the last run's log file untouched.
  if (options.windowed && !HasDisplay()) {
    std::fprintf(stderr, "%s: --windowed: there is no display to open a window on (DISPLAY is not set)\n", Program);
    return 1;
  }
  // Declared before the presenter, bot and runner, and so destroyed after them: lines they log
  // while shutting down still reach the file.
  const ConsoleLog log(options, options.dataDir.empty() ? Engine::StoredSettings::DefaultFolder(DataFolderName)
                                                        : std::filesystem::path(options.dataDir));
  std::unique_ptr<Engine::DisplayPresenter> presenter;
  try {
    presenter = MakePresenter(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "teleport-runner: %s\n", e.what());
    return 1;
  }
  // True when a window was not ruled out but none came about, either with no presenter or with one
  // that only draws a headless picture.
  if (!options.headless && (presenter == nullptr || !presenter->interactive())) {
    // The play command on a machine without a display: show the game beating its first level, headless.
    if (!options.quiet) {
      std::printf("teleport-runner: %s; the autoplay plays the first level headless\n",
                  HasDisplay() ? "the display cannot be reached" : "no display");
    }
    options.headless = true;
    options.autoplay = true;
    // A scene chosen by file or index is kept; only without one does the autoplay start at index
    // 0.
    if (options.sceneFile.empty() && !options.sceneIndex) {
      options.sceneIndex = 0;  // whatever level the player has reached
    }
  }
  // Taken from the presenter that was really made, not from the options, so it also holds after a
  // fallback.
  const bool window = presenter != nullptr && presenter->interactive();
  std::optional<Ostwick::Autoplay::AutoplayBot> bot;
  if (options.autoplay) {
    // Without a window nobody can close the game, so the run gets a frame limit. A windowed
    // autoplay gets none, and a number from --frames is kept.
    if (!window && !options.frames) {
      options.frames = AutoplayFrames;
    }
    bot.emplace(Ostwick::Autoplay::AutoplayBot::Options{
        options.autoplayLose ? Ostwick::Autoplay::AutoplayBot::Goal::Lose : Ostwick::Autoplay::AutoplayBot::Goal::Win,
        window});
  }
  // The changes to options above must be finished here, as the loop and LaunchSetup both start
  // from them.
  Engine::FrameLoop runner(options);
  // The loop gets a plain pointer and main keeps the ownership; presenter is declared earlier and
  // so outlives the runner.
  runner.SetPresenter(presenter.get());
  runner.SetDataFolderName(DataFolderName);
  runner.SetSetup(Ostwick::LaunchSetup(options));
  if (bot) {
    // The bot is captured by reference, so the frames it sees and the result read after the run
    // belong to the same object. It must outlive the runner, which its earlier declaration
    // ensures.
    runner.SetInputSource([&bot](Engine::Runtime& runtime, Engine::Input& input, std::int64_t frame) {
      bot->Feed(runtime, input, frame);
    });
  }
  try {
    Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
    const auto start = std::chrono::steady_clock::now();
    const Engine::RunReport report = runner.Run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (options.stats) {
      // The test for zero avoids a division by zero when the clock shows no time passed. For
      // example, 3600 frames in 12 s print 300.0.
      std::printf("%s: %lld frames in %.2f s: %.1f frames per second\n", Program, static_cast<long long>(report.frames),
                  took.count(), took.count() > 0.0 ? static_cast<double>(report.frames) / took.count() : 0.0);
    }
    if (!options.quiet) {
      PrintReport(report);
    }
    // Unfinished work is printed even with --quiet, and any line of it makes the run fail before
    // the autoplay is judged.
    for (const std::string& line : report.unfinished) {
      std::fprintf(stderr, "%s: %s\n", Program, line.c_str());
    }
    if (!report.unfinished.empty()) {
      return 1;
    }
    // Only a run without a window is judged by its goal; in a window the autoplay's result does
    // not change the exit code.
    if (bot && !window && !ReportAutoplay(*bot, options, report, options.quiet)) {
      return 1;
    }
  } catch (const Engine::UsageError& e) {
    std::fprintf(stderr, "teleport-runner: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "teleport-runner: %s\n", e.what());
    return 1;
  }
  return 0;
}
