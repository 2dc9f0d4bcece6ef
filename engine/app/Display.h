#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderStats.h"
#include "engine/render/UiDrawList.h"

namespace Engine {

class Clock;
class Input;
class Runtime;
class Renderer;
class Screen;
class Window;
class HeadlessContext;
class OffscreenTarget;
class SdlInput;

// Where the game's pictures go: a window (when a display is there) or an off-screen picture (headless, for CI and
// screenshots). Either way it draws the runtime's cameras and UI with the same renderer, keeps the runtime's Screen at
// the picture's size and writes screenshots.
//
// A frame of the app:
//   Input::Of(runtime).BeginFrame();
//   display->PumpEvents(runtime);    // windowed: SDL events into its input (headless: the script feeds it instead)
//   runtime.Tick(delta);
//   display->Render(runtime);
//   display->SaveScreenshot(path);   // on the frames that want one
//   display->Present(runtime.clock());
class Display {
 public:
  enum class Mode {
    Auto,      // a window when there is a display server, headless otherwise
    Windowed,  // a window or nothing
    Headless,  // EGL without a display server
  };

  struct Options {
    Mode mode = Mode::Auto;
    // The picture in pixels (headless), or the requested window size (windowed: shrunk to fit the monitor).
    int width = 1080;
    int height = 1920;
    std::string title;  // the app names itself
    bool fullscreen = false;
    bool antialiasing = true;
    // Where the shipped font lives (fonts/DejaVuSans.ttf below it).
    std::filesystem::path contentRoot = "content";
  };

  // None, with the reason in `error`, when neither the chosen mode nor (in Auto mode) the headless fallback works.
  static std::unique_ptr<Display> Create(const Options& options, std::string* error = nullptr);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool headless() const { return _window == nullptr; }
  // The picture's size in pixels.
  int width() const { return _width; }
  int height() const { return _height; }

  // Windowed: hands SDL's pending events to the runtime's input (resizes, the fullscreen toggle on F11 or Alt+Enter,
  // and the window's close button too). Both: sizes the runtime's screen to the picture.
  void PumpEvents(Runtime& runtime);
  // Sets `screen` to the picture's size (before a run's first scene, so that it lays out on the right size).
  void SizeScreen(Screen& screen) const;
  // Draws the runtime's scene and UI.
  void Render(Runtime& runtime);
  // Windowed: shows the picture, with vertical sync as the clock asks, then waits out the clock's target frame rate
  // (when vertical sync is off). Headless: nothing.
  void Present(const Clock& clock);

  // The last rendered picture; call between Render and Present.
  const Image& ReadPixels();
  // Writes the last rendered picture as a PNG; false, with a message naming the file in `error`, on failure.
  bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);
  // The file for the screenshot of `frame`: `base` itself when only one is taken, "name-<frame>.png" beside it when
  // several are.
  static std::filesystem::path ScreenshotPath(const std::filesystem::path& base, std::int64_t frame, bool several);

  // Windowed: the title with the frame rate after it; formatted in place, so calling it allocates nothing.
  void ShowFrameRate(float framesPerSecond);

  void SetFullscreen(bool on);
  bool fullscreen() const;
  const RenderStats& stats() const;
  Renderer& renderer() { return *_renderer; }

 private:
  Display();
  bool OpenWindow(const Options& options, std::string* error);
  bool OpenHeadless(const Options& options, std::string* error);
  void Finish(const Options& options);
  void Resized();

  std::unique_ptr<Window> _window;
  std::unique_ptr<HeadlessContext> _headless;
  std::unique_ptr<OffscreenTarget> _target;
  std::unique_ptr<Renderer> _renderer;
  std::unique_ptr<SdlInput> _sdlInput;
  UiDrawList _overlay;
  Image _pixels;
  bool _sdlVideo = false;
  int _width = 0;
  int _height = 0;
  int _appliedVSync = -1;
  std::uint64_t _lastPresent = 0;
  std::string _title;
  char _titleLine[192] = {};
};

}  // namespace Engine
