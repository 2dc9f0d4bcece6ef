/*
 * Turns the argument list into an EditorOptions in one left-to-right pass, then checks the rules
 * that span several options. Options that take a value fetch it through a small lambda that moves
 * the loop index on, and numbers go through ParseInt with an inclusive range. The first problem
 * found raises a UsageError, so a caller never receives partly parsed options. When an option is
 * repeated, the last one wins.
 */
#include "apps/level-editor/EditorOptions.h"

#include <charconv>

#include "engine/app/RunnerOptions.h"

namespace Editor {
namespace {

int ParseInt(const std::string& option, const std::string& text, int low, int high) {
  int value = 0;
  // from_chars accepts no leading space or plus sign, and reports empty text and overflow through
  // ec. Comparing end with the text's end rejects trailing characters: "12a" parses 12 but stops
  // before the "a".
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw Engine::UsageError(option + ": expected a whole number " + std::to_string(low) + ".." + std::to_string(high) +
                             ", got '" + text + "'");
  }
  return value;
}

}  // namespace

std::string EditorOptions::Usage() {
  // The default size in this text repeats the defaults of EditorOptions, so the two have to change
  // together.
  return "usage: level-editor [--content DIR] [--headless] [--script steps.json] [--frames N] [--size WxH]\n"
         "                    [--screenshot out.png] [--data-dir DIR]\n"
         "  --content DIR       the content folder (default: the one found from the program's folder upward)\n"
         "  --headless          no window: draw off-screen, driven by --script (needs --script or --frames)\n"
         "  --script FILE       UI actions to play (clicks on named widgets, keys, waits, screenshots, quit)\n"
         "  --frames N          stop after N frames\n"
         "  --size WxH          the window or picture in pixels (default 1600x1000)\n"
         "  --screenshot FILE   a PNG of the last frame\n"
         "  --data-dir DIR      where the preview keeps its stored settings (default: a fresh temporary folder)\n";
}

EditorOptions EditorOptions::Parse(const std::vector<std::string>& arguments) {
  EditorOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) {
        throw Engine::UsageError(option + ": needs a value");
      }
      // Stepping the index here makes the loop's own increment land on the next option instead of
      // on this value.
      return arguments[++i];
    };
    if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option == "--headless") {
      options.headless = true;
    } else if (option == "--content") {
      options.contentDir = value();
    } else if (option == "--script") {
      options.script = value();
    } else if (option == "--frames") {
      options.frames = ParseInt(option, value(), 1, 10'000'000);
    } else if (option == "--size") {
      const std::string& size = value();
      const auto x = size.find('x');
      if (x == std::string::npos) {
        throw Engine::UsageError("--size: expected WIDTHxHEIGHT such as 1600x1000, got '" + size + "'");
      }
      // "1600x1000" splits at index 4 into "1600" and "1000". Only the first x separates, so
      // "800x600x2" fails on "600x2".
      options.width = ParseInt(option, size.substr(0, x), 320, 8192);
      options.height = ParseInt(option, size.substr(x + 1), 240, 8192);
    } else if (option == "--screenshot") {
      options.screenshot = value();
    } else if (option == "--data-dir") {
      options.dataDir = value();
    } else {
      throw Engine::UsageError("unknown option '" + option + "'");
    }
  }
  // Checked after the loop, so --headless may come before or after the option that ends the run.
  if (options.headless && options.script.empty() && !options.frames) {
    throw Engine::UsageError("--headless needs --script or --frames: nobody would ever close it");
  }
  return options;
}

}  // namespace Editor
