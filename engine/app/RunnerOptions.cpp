#include "engine/app/RunnerOptions.h"

#include <charconv>
#include <cmath>

namespace Engine {
namespace {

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

}  // namespace

std::string RunnerOptions::Usage() {
  return "usage: teleport-runner [--headless | --windowed] [--scene <build index or file>] [--frames N]\n"
         "                       [--frame-time S] [--seed S] [--script input.json] [--trace trace.jsonl]\n"
         "                       [--trace-layers A,B] [--dump state.json] [--screenshot out.png]\n"
         "                       [--screenshot-frames 30,120] [--resolution 1080x1920] [--data-dir DIR]\n"
         "                       [--content DIR]\n"
         "With a display the game opens a window; without one (or with --headless) it runs headless, and without\n"
         "options that is a short autoplay of the first scene.\n";
}

RunnerOptions RunnerOptions::Parse(const std::vector<std::string>& arguments) {
  RunnerOptions o;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inlineValue;
    if (auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    auto value = [&]() -> std::string {
      if (inlineValue) {
        return *inlineValue;
      }
      if (i + 1 >= arguments.size()) {
        throw UsageError(name + " needs a value");
      }
      return arguments[++i];
    };
    auto path = [&] {
      std::string v = value();
      if (v.empty()) {
        throw UsageError(name + " needs a path");
      }
      return v;
    };
    auto flag = [&] {
      if (inlineValue) {
        throw UsageError(name + " takes no value");
      }
    };
    if (name == "--headless") {
      flag();
      o.headless = true;
    } else if (name == "--windowed") {
      flag();
      o.windowed = true;
    } else if (name == "--screenshot") {
      o.screenshot = path();
    } else if (name == "--screenshot-frames") {
      const std::string v = value();
      o.screenshotFrames.clear();
      for (const std::string& item : SplitList(v)) {
        const auto frame = Number<std::int64_t>(item);
        if (!frame || *frame < 0) {
          throw UsageError("--screenshot-frames " + v + ": expected frame numbers of 0 or more, such as 30,120");
        }
        o.screenshotFrames.push_back(*frame);
      }
      if (o.screenshotFrames.empty()) {
        throw UsageError("--screenshot-frames needs frame numbers separated by commas, such as 30,120");
      }
    } else if (name == "--resolution") {
      const std::string v = value();
      const auto x = v.find('x');
      const auto w = x == std::string::npos ? std::nullopt : Number<int>(v.substr(0, x));
      const auto h = x == std::string::npos ? std::nullopt : Number<int>(v.substr(x + 1));
      if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) {
        throw UsageError("--resolution " + v + ": expected WIDTHxHEIGHT in pixels, 16 to 8192, such as 1080x1920");
      }
      o.width = *w;
      o.height = *h;
    } else if (name == "--help" || name == "-h") {
      flag();
      o.help = true;
    } else if (name == "--scene") {
      const std::string v = value();
      if (v.empty()) {
        throw UsageError("--scene needs a build index or a scene file");
      }
      if (v.find_first_not_of("0123456789-") == std::string::npos) {
        const auto index = Number<int>(v);
        if (!index || *index < 0) {
          throw UsageError("--scene " + v + ": a build index is a whole number of 0 or more");
        }
        o.sceneIndex = *index;
      } else {
        o.sceneFile = v;
      }
    } else if (name == "--frames") {
      const std::string v = value();
      const auto frames = Number<int>(v);
      if (!frames || *frames < 0) {
        throw UsageError("--frames " + v + ": expected a whole number of frames, 0 or more");
      }
      o.frames = *frames;
    } else if (name == "--frame-time") {
      const std::string v = value();
      const auto seconds = Number<float>(v);
      if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0f || *seconds > 1.0f) {
        throw UsageError("--frame-time " + v + ": expected seconds above 0 and at most 1, such as 0.0166667");
      }
      o.frameTime = *seconds;
    } else if (name == "--seed") {
      const std::string v = value();
      const auto seed = Number<std::uint64_t>(v);
      if (!seed) {
        throw UsageError("--seed " + v + ": expected a whole number 0..18446744073709551615");
      }
      o.seed = *seed;
    } else if (name == "--script") {
      o.script = path();
    } else if (name == "--trace") {
      o.trace = path();
    } else if (name == "--trace-layers") {
      o.traceLayers = SplitList(value());
      if (o.traceLayers.empty()) {
        throw UsageError("--trace-layers needs layer names separated by commas, such as Player,Obstacle");
      }
    } else if (name == "--dump") {
      o.dump = path();
    } else if (name == "--data-dir") {
      o.dataDir = path();
    } else if (name == "--content") {
      o.contentDir = path();
    } else {
      throw UsageError("unknown option '" + arguments[i] + "'");
    }
  }
  if (o.headless && o.windowed) {
    throw UsageError("--headless and --windowed exclude each other");
  }
  return o;
}

}  // namespace Engine
