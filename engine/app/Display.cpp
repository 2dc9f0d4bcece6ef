/*
 * Opens a window or an off-screen target and draws a runtime's scene and UI into it through one
 * renderer. Create picks the way, falls back to headless in Auto mode, and then builds the
 * renderer, which needs the GL context made by that step. From then on the presence of a window
 * decides how each method behaves, and Resized is the one place where the picture's size is set.
 * In a frame, PumpEvents comes before the tick, Render after it and Present last.
 */
#include "engine/app/Display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/app/HeadlessContext.h"
#include "engine/app/Window.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Font.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// A display server to open a window on: X11 or Wayland, unless SDL is told to draw nowhere.
bool HasDisplayServer() {
  // SDL's offscreen and dummy drivers show no window, so they count as no display even when
  // DISPLAY is set.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    return false;
  }
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

}  // namespace

Display::Display() = default;

Display::~Display() {
  // GL objects go before their context.
  _renderer.reset();
  _target.reset();
  _window.reset();
  _headless.reset();
  // The video subsystem is left only after the window is gone, and only if OpenWindow left it
  // running.
  if (_sdlVideo) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

std::unique_ptr<Display> Display::Create(const Options& options, std::string* error) {
  std::unique_ptr<Display> d(new Display());
  std::string why;
  bool ok = false;
  switch (options.mode) {
    case Mode::Windowed:
      ok = d->OpenWindow(options, &why);
      break;
    case Mode::Headless:
      ok = d->OpenHeadless(options, &why);
      break;
    case Mode::Auto:
      if (HasDisplayServer()) {
        ok = d->OpenWindow(options, &why);
        // A failed window is not the end in Auto mode: the reason is logged and the headless way
        // tried, whose own failure is then what the caller hears of.
        if (!ok) {
          Log::Info("{}; running headless", why);
        }
      }
      if (!ok) {
        ok = d->OpenHeadless(options, &why);
      }
      break;
  }
  if (!ok) {
    if (error != nullptr) {
      *error = why;
    }
    return nullptr;
  }
  // Building the renderer can throw. The exception becomes a null result with a message, and the
  // half-made display is released by its destructor on return.
  try {
    d->Finish(options);
  } catch (const std::exception& e) {
    if (error != nullptr) {
      *error = e.what();
    }
    return nullptr;
  }
  return d;
}

bool Display::OpenWindow(const Options& options, std::string* error) {
  SdlInput::ConfigureHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("SDL has no video: ") + SDL_GetError();
    return false;
  }
  _sdlVideo = true;
  Window::Options w;
  w.title = options.title;
  _title = options.title;
  w.width = options.width;
  w.height = options.height;
  w.fullscreen = options.fullscreen;
  _window = Window::Create(w, error);
  if (_window == nullptr) {
    // Undone at once, with the flag cleared, so that a headless fallback starts without SDL video
    // and the destructor does not quit it a second time.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _sdlVideo = false;
    return false;
  }
  _sdlInput = std::make_unique<SdlInput>();
  return true;
}

bool Display::OpenHeadless(const Options& options, std::string* error) {
  _headless = HeadlessContext::Create(error);
  if (_headless == nullptr) {
    return false;
  }
  _target = std::make_unique<OffscreenTarget>(std::max(options.width, 1), std::max(options.height, 1));
  return true;
}

void Display::Finish(const Options& options) {
  Renderer::Options r;
  r.antialiasing = options.antialiasing;
  _renderer = std::make_unique<Renderer>(r);
  Font::SetContentRoot(options.contentRoot);
  Resized();
}

void Display::Resized() {
  // The window has two sizes: points, in which SDL reports the mouse, and drawable pixels, in
  // which the picture is drawn. They differ on high-density screens, so the input gets both. The
  // clamp to 1 keeps a zero-sized window from giving an empty picture.
  if (_window != nullptr) {
    const Vec2i drawable = _window->drawableSize();
    const Vec2i points = _window->size();
    _width = std::max(drawable.x, 1);
    _height = std::max(drawable.y, 1);
    _sdlInput->SetWindowMetrics(points.x, points.y, drawable.x, drawable.y);
  } else {
    _width = _target->width();
    _height = _target->height();
  }
}

void Display::SizeScreen(Screen& screen) const {
  if (screen.width() != _width || screen.height() != _height) {
    screen.SetSize(_width, _height);
  }
}

void Display::PumpEvents(Runtime& runtime) {
  Screen& screen = Screen::Of(runtime);
  if (_window == nullptr) {
    SizeScreen(screen);
    return;
  }
  Input& input = Input::Of(runtime);
  // Taken before the events are read, so that pointer positions are converted with the window's
  // current metrics.
  Resized();
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
      Resized();
      continue;
    }
    // Key repeats are left out, or holding F11 would flip the window back and forth. The key press
    // still goes on to the input afterwards.
    if (e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
        (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))) {
      SetFullscreen(!fullscreen());
    }
    _sdlInput->Handle(e, input);
  }
  SizeScreen(screen);
}

void Display::Render(Runtime& runtime) {
  // Measured again, since the tick between PumpEvents and here may have changed the window.
  Resized();
  Screen& screen = Screen::Of(runtime);
  SizeScreen(screen);
  // The UI is first collected into the overlay list, which the renderer then draws along with the
  // scene.
  UiSystem::Of(runtime).Draw(runtime, screen, _overlay);
  // Framebuffer 0 is GL's name for the window's own buffer.
  const unsigned framebuffer = _target != nullptr ? _target->framebuffer() : 0u;
  _renderer->Render(runtime, _width, _height, framebuffer, &_overlay);
}

void Display::Present(const Clock& clock) {
  if (_window == nullptr) {
    return;
  }
  const int vsync = clock.vSyncCount() > 0 ? 1 : 0;
  // _appliedVSync starts at -1, so the first call sets the mode whatever it is; later calls touch
  // it only on a change.
  if (vsync != _appliedVSync) {
    _window->SetVSync(vsync != 0);
    _appliedVSync = vsync;
  }
  _window->Swap();
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  // At a target of 50 and a counter of 1,000,000 ticks a second, a frame is 20,000 ticks. If 5,000
  // have passed since the last present, the wait is 15,000 * 1000 / 1,000,000 = 15 ms. Storing the
  // due time rather than the time of waking keeps small errors of the wait from adding up.
  if (vsync == 0 && clock.targetFrameRate() > 0 && _lastPresent != 0) {
    const std::uint64_t frame = frequency / static_cast<std::uint64_t>(clock.targetFrameRate());
    const std::uint64_t due = _lastPresent + frame;
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < due) {
      SDL_Delay(static_cast<Uint32>((due - now) * 1000u / frequency));
      now = SDL_GetPerformanceCounter();
    }
    // A frame that ran late starts the next one from now rather than trying to catch up.
    _lastPresent = now > due + frame ? now : due;
    return;
  }
  _lastPresent = SDL_GetPerformanceCounter();
}

// The returned image is the display's own buffer, which the next call overwrites.
const Image& Display::ReadPixels() {
  const unsigned framebuffer = _target != nullptr ? _target->framebuffer() : 0u;
  _renderer->ReadPixels(framebuffer, _width, _height, _pixels);
  return _pixels;
}

bool Display::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
  return ReadPixels().WritePng(path, error);
}

std::filesystem::path Display::ScreenshotPath(const std::filesystem::path& base, std::int64_t frame, bool several) {
  if (!several) {
    return base;
  }
  std::filesystem::path p = base;
  // For frame 120, "shots/run.png" becomes "shots/run-120.png".
  p.replace_filename(base.stem().string() + "-" + std::to_string(frame) + base.extension().string());
  return p;
}

void Display::SetFullscreen(bool on) {
  if (_window != nullptr) {
    _window->SetFullscreen(on);
    // The new size is taken at once, without waiting for SDL's resize event.
    Resized();
  }
}

bool Display::fullscreen() const {
  return _window != nullptr && _window->fullscreen();
}

const RenderStats& Display::stats() const {
  return _renderer->stats();
}

void Display::ShowFrameRate(float framesPerSecond) {
  if (_window == nullptr) {
    return;
  }
  std::snprintf(_titleLine, sizeof(_titleLine), "%s - %.0f fps", _title.c_str(), static_cast<double>(framesPerSecond));
  _window->SetTitle(_titleLine);
}

}  // namespace Engine
