// Shows the demo scene: in a window where there is a display, or headless into a PNG.
//   render-demo [--headless|--windowed] [--out docs/screenshot.png] [--frames 30] [--resolution 1080x1920]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "samples/DemoScene.h"

using namespace Engine;

int main(int argc, char** argv) {
  Display::Options options;
  options.title = "Render demo";
  std::string out = "docs/screenshot.png";
  int frames = 30;
  int debris = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but comes last fails its test below and ends up as an unknown
    // argument.
    const bool hasValue = i + 1 < argc;
    if (arg == "--headless") {
      options.mode = Display::Mode::Headless;
    } else if (arg == "--windowed") {
      options.mode = Display::Mode::Windowed;
    } else if (arg == "--out" && hasValue) {
      out = argv[++i];
    } else if (arg == "--frames" && hasValue) {
      frames = std::atoi(argv[++i]);
    } else if (arg == "--debris" && hasValue) {
      debris = std::atoi(argv[++i]);
    } else if (arg == "--resolution" && hasValue) {
      // Both numbers must be read: "1080x1920" sets width 1080 and height 1920, while "1080" alone
      // fills one and is refused.
      if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) {
        std::fprintf(stderr, "--resolution wants WIDTHxHEIGHT, e.g. 1080x1920\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "unknown argument '%s'\n", arg.c_str());
      return 2;
    }
  }
  std::string error;
  auto display = Display::Create(options, &error);
  if (display == nullptr) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  Runtime runtime;
  runtime.LoadSceneNow([debris](Runtime& rt) { Samples::BuildDemoScene(rt, {debris, true}); });
  Input& input = Input::Of(runtime);
  UiSystem::Of(runtime);  // the buttons claim their fingers
  // The loop has no bound of its own: it ends on a quit request or, when headless, after the
  // screenshot. In a window --frames has no effect.
  for (int frame = 1;; ++frame) {
    // Must come before PumpEvents, which delivers this frame's events; quitRequested is then read
    // before any time is spent on the tick.
    input.BeginFrame();
    display->PumpEvents(runtime);
    if (input.quitRequested()) {
      break;
    }
    // The step is fixed and does not follow the real clock, so 30 frames advance the scene by half
    // a second on any machine.
    runtime.Tick(1.0f / 60.0f);
    display->Render(runtime);
    // Frames count from 1 and the test follows Render, so --frames 30 saves the thirtieth picture,
    // with the scene ticked 30 times.
    if (display->headless() && frame == frames) {
      if (!display->SaveScreenshot(out, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
      }
      std::printf("%s: %dx%d, %d draw calls\n", out.c_str(), display->width(), display->height(),
                  display->stats().drawCalls);
      break;
    }
    display->Present(runtime.clock());
  }
  return 0;
}
