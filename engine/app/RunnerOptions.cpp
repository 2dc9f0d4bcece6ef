/*
 * Turns command-line arguments into a RunnerOptions value and prints the help text, both from one
 * table of options. Parse splits off the name, finds its table entry with FindOption, settles
 * where the value comes from and calls the entry's apply function, which checks the text and
 * stores the result. Bad input of any kind raises UsageError with a message that names the option.
 * Checks that involve two options wait until all arguments are read, so their order on the command
 * line does not matter.
 */
#include "engine/app/RunnerOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

namespace Engine {
namespace {

// Accepts the text only if the whole of it is one number in T's range. "12x" stops before the end,
// "+5" and " 5" do not start as from_chars requires, and a value too large for T sets the error
// code; each gives nullopt. A minus sign is refused for unsigned types.
template <class T>
std::optional<T> Number(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) {
    return std::nullopt;
  }
  return value;
}

// Drops empty items, so "A,,B" gives A and B, and an empty text or "," gives an empty list.
// Callers that care about stray commas must look at the text themselves.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!item.empty()) {
      out.push_back(item);
    }
    if (comma == std::string::npos) {
      break;
    }
    start = comma + 1;
  }
  return out;
}

// Catches an empty value, as in "--trace=", which the parser itself lets through.
std::string Path(const std::string& name, const std::string& value) {
  if (value.empty()) {
    throw UsageError(name + " needs a path");
  }
  return value;
}

void Scene(RunnerOptions& o, const std::string& v) {
  if (v.empty()) {
    throw UsageError("--scene needs a build index or a scene file");
  }
  // Text made only of digits and dashes counts as an index, so "2" is scene 2 and "-1" gets the
  // message about build indexes instead of being looked up as a file. A scene file whose name is
  // all digits therefore needs some other character in its path, such as "./12".
  if (v.find_first_not_of("0123456789-") == std::string::npos) {
    const auto index = Number<int>(v);
    if (!index || *index < 0) {
      throw UsageError("--scene " + v + ": a build index is a whole number of 0 or more");
    }
    o.sceneIndex = *index;
  } else {
    o.sceneFile = v;
  }
}

void Frames(RunnerOptions& o, const std::string& v) {
  const auto frames = Number<int>(v);
  if (!frames || *frames < 0) {
    throw UsageError("--frames " + v + ": expected a whole number of frames, 0 or more");
  }
  o.frames = *frames;
}

void FrameTime(RunnerOptions& o, const std::string& v) {
  const auto seconds = Number<float>(v);
  // from_chars also reads "inf" and "nan". NaN would pass both range comparisons, as each is false
  // for it, so the finite test is needed.
  if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0f || *seconds > 1.0f) {
    throw UsageError("--frame-time " + v + ": expected seconds above 0 and at most 1, such as 0.0166667");
  }
  o.frameTime = *seconds;
}

void Seed(RunnerOptions& o, const std::string& v) {
  const auto seed = Number<std::uint64_t>(v);
  if (!seed) {
    throw UsageError("--seed " + v + ": expected a whole number 0..18446744073709551615");
  }
  o.seed = *seed;
}

void AutoplayGoal(RunnerOptions& o, const std::string& v) {
  if (v != "win" && v != "lose") {
    throw UsageError("--autoplay-goal " + v + ": expected win or lose");
  }
  // Asking for a goal turns autoplay on by itself. The goal flag is set either way, so a later
  // "win" undoes an earlier "lose".
  o.autoplay = true;
  o.autoplayLose = v == "lose";
}

void TraceLayers(RunnerOptions& o, const std::string& v) {
  o.traceLayers = SplitList(v);
  if (o.traceLayers.empty()) {
    throw UsageError("--trace-layers needs layer names separated by commas, such as Player,Obstacle");
  }
}

void ScreenshotFrames(RunnerOptions& o, const std::string& v) {
  // A repeated option replaces the earlier list instead of adding to it.
  o.screenshotFrames.clear();
  const std::vector<std::string> items = SplitList(v);
  // "1,,2" is a typing slip, not two frames: refused rather than guessed at.
  const auto commas = static_cast<std::size_t>(std::count(v.begin(), v.end(), ','));
  // A well-formed list has one item more than it has commas. "1,,2" has 2 items and 2 commas, and
  // "30," has 1 and 1, so both are refused. Text with no items at all goes on to the last check,
  // which has its own message.
  if (!items.empty() && items.size() != commas + 1) {
    throw UsageError("--screenshot-frames " + v + ": expected frame numbers of 0 or more, such as 30,120");
  }
  for (const std::string& item : items) {
    const auto frame = Number<std::int64_t>(item);
    if (!frame || *frame < 0) {
      throw UsageError("--screenshot-frames " + v + ": expected frame numbers of 0 or more, such as 30,120");
    }
    o.screenshotFrames.push_back(*frame);
  }
  if (o.screenshotFrames.empty()) {
    throw UsageError("--screenshot-frames needs frame numbers separated by commas, such as 30,120");
  }
}

void Screenshot(RunnerOptions& o, const std::string& v) {
  o.screenshot = Path("--screenshot", v);
  // A folder is never made for a picture: a mistyped path should fail before the run, not grow folders.
  const std::filesystem::path folder = std::filesystem::path(v).parent_path();
  std::error_code ec;
  // A bare file name such as "a.png" has an empty parent and means the working folder, so it is
  // not tested. With the error code passed in, a folder that cannot be examined counts as missing
  // and ends in the same UsageError instead of a filesystem exception.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    throw UsageError("--screenshot " + v + ": the folder '" + folder.string() + "' does not exist");
  }
}

// Splits at the first lowercase x: "1080x1920" gives 1080 and 1920. In "10x20x30" the second part
// is "20x30", which is not a number, so the text is refused. Both sides are checked before either
// is stored.
void Resolution(RunnerOptions& o, const std::string& v) {
  const auto x = v.find('x');
  const auto w = x == std::string::npos ? std::nullopt : Number<int>(v.substr(0, x));
  const auto h = x == std::string::npos ? std::nullopt : Number<int>(v.substr(x + 1));
  if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) {
    throw UsageError("--resolution " + v + ": expected WIDTHxHEIGHT in pixels, 16 to 8192, such as 1080x1920");
  }
  o.width = *w;
  o.height = *h;
}

// The one list of options: parsing walks it and --help prints it, so the two cannot drift apart. An option without
// a value name is a flag.
struct Option {
  const char* name;
  // Null when the option has no short form; readers of the table must test for it.
  const char* alias;
  const char* value;
  const char* help;
  // Gets an empty string for a flag. Raises UsageError when the value does not fit.
  void (*apply)(RunnerOptions&, const std::string& value);
};

// The lambdas capture nothing, so they convert to plain function pointers. The defaults in
// parentheses are only help text: changing one here does not change what a run does.
constexpr Option Options[] = {
    {"--headless", nullptr, nullptr, "run without a window, even where there is a display",
     [](RunnerOptions& o, const std::string&) { o.headless = true; }},
    {"--windowed", nullptr, nullptr, "open a window, or fail when none can be had",
     [](RunnerOptions& o, const std::string&) { o.windowed = true; }},
    {"--autoplay", nullptr, nullptr,
     "the game plays itself by touch; headless, the run ends once the level is won (exit 1 if it is not)",
     [](RunnerOptions& o, const std::string&) { o.autoplay = true; }},
    {"--autoplay-goal", nullptr, "win|lose", "what the autoplay plays for (win); implies --autoplay", AutoplayGoal},
    {"--mute", nullptr, nullptr, "start with the sound off",
     [](RunnerOptions& o, const std::string&) { o.mute = true; }},
    {"--scene", nullptr, "INDEX|FILE", "the scene to start in: a build index of the scene list or a scene file (0)",
     Scene},
    {"--frames", nullptr, "N", "frames to run (the script's count, else 600; a window runs until closed)", Frames},
    {"--frame-time", nullptr, "S", "seconds each headless frame advances the clock (0.0166667)", FrameTime},
    {"--seed", nullptr, "N", "the seed of the random source (0)", Seed},
    {"--script", nullptr, "FILE", "scripted input: touches and keys by frame, as JSON",
     [](RunnerOptions& o, const std::string& v) { o.script = Path("--script", v); }},
    {"--trace", nullptr, "FILE", "write a trace: one JSON line per game event and log line",
     [](RunnerOptions& o, const std::string& v) { o.trace = Path("--trace", v); }},
    {"--trace-layers", nullptr, "A,B", "layers whose physics pairs the trace lists", TraceLayers},
    {"--dump", nullptr, "FILE", "write every object's final state, as JSON",
     [](RunnerOptions& o, const std::string& v) { o.dump = Path("--dump", v); }},
    {"--screenshot", nullptr, "FILE", "write the picture as a PNG (a numbered file per chosen frame)", Screenshot},
    {"--screenshot-frames", nullptr, "N,M", "the frames to take screenshots at (the last frame)", ScreenshotFrames},
    {"--resolution", nullptr, "WxH", "the picture's or the window's size in pixels (1080x1920)", Resolution},
    {"--data-dir", nullptr, "DIR", "the folder of the stored settings (the user's data folder)",
     [](RunnerOptions& o, const std::string& v) { o.dataDir = Path("--data-dir", v); }},
    {"--content", nullptr, "DIR",
     "the content folder (the first 'content' holding scenes.json, searched upward, then the installed one)",
     [](RunnerOptions& o, const std::string& v) { o.contentDir = Path("--content", v); }},
    {"--quiet", "-q", nullptr, "print errors only (no summary)",
     [](RunnerOptions& o, const std::string&) { o.quiet = true; }},
    {"--verbose", "-v", nullptr, "print the info lines too (they always go to the log file in the data folder)",
     [](RunnerOptions& o, const std::string&) { o.verbose = true; }},
    {"--stats", nullptr, nullptr, "print the frame rate at the end of the run",
     [](RunnerOptions& o, const std::string&) { o.stats = true; }},
    {"--debug", nullptr, nullptr, "turn the debug keys on (see keys below)",
     [](RunnerOptions& o, const std::string&) { o.debug = true; }},
    {"--version", nullptr, nullptr, "print the version",
     [](RunnerOptions& o, const std::string&) { o.version = true; }},
    {"--help", "-h", nullptr, "print this help", [](RunnerOptions& o, const std::string&) { o.help = true; }},
};

// Matches the full name or the alias exactly; abbreviations are not accepted. The pointer leads
// into the constant table and stays valid for the whole program.
const Option* FindOption(std::string_view name) {
  for (const Option& option : Options) {
    if (name == option.name || (option.alias != nullptr && name == option.alias)) {
      return &option;
    }
  }
  return nullptr;
}

}  // namespace

// Builds the help text in table order, then adds the caller's key list if there is one, ending it
// with a line break when it lacks its own.
std::string RunnerOptions::Usage(std::string_view program, std::string_view keys) {
  std::string out = "usage: " + std::string(program) + " [options]\n";
  out +=
      "With a display the game opens a window; without one (or with --headless) it runs headless, and without\n"
      "options that is a short autoplay of the first scene.\n\noptions:\n";
  for (const Option& option : Options) {
    std::string left = "  " + std::string(option.name);
    if (option.alias != nullptr) {
      left += ", " + std::string(option.alias);
    }
    if (option.value != nullptr) {
      left += " " + std::string(option.value);
    }
    // Pads the left column to 32 characters so the help texts line up. A longer entry still gets
    // one space, which keeps it apart from its help.
    left.resize(std::max<std::size_t>(left.size() + 1, 32), ' ');
    out += left + option.help + "\n";
  }
  if (!keys.empty()) {
    out += "\nkeys:\n";
    out += keys;
    if (keys.back() != '\n') {
      out += '\n';
    }
  }
  return out;
}

// Expects the arguments without the program's name, since the first one is already read as an
// option. Options apply from left to right, so the last of two equal ones decides.
RunnerOptions RunnerOptions::Parse(const std::vector<std::string>& arguments) {
  RunnerOptions o;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inlineValue;
    // Only long names are split, and at the first '=': "--script=a=b.json" gives the value
    // "a=b.json", while "-q=1" stays whole and is unknown.
    if (auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const Option* option = FindOption(name);
    if (option == nullptr) {
      throw UsageError("unknown option '" + arguments[i] + "'");
    }
    std::string value;
    if (option->value == nullptr) {
      // Even an empty inline value is refused for a flag, because the optional tells "--mute="
      // from "--mute".
      if (inlineValue) {
        throw UsageError(name + " takes no value");
      }
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken as it stands, dashes included, so "--scene -1" reaches the
      // check in Scene. Advancing i keeps the value from being read as an option on the next turn.
      value = arguments[++i];
    } else {
      throw UsageError(name + " needs a value");
    }
    option->apply(o, value);
  }
  if (o.quiet && o.verbose) {
    throw UsageError("--quiet and --verbose exclude each other");
  }
  if (o.headless && o.windowed) {
    throw UsageError("--headless and --windowed exclude each other");
  }
  return o;
}

}  // namespace Engine
