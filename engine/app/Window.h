#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vec2i.h"

struct SDL_Window;

namespace Engine {

// A desktop (or phone) window with an OpenGL 3.3 core context, high-DPI aware. SDL's video must be initialised.
class Window {
 public:
  struct Options {
    std::string title;  // the app names itself
    // In window points; shrunk (keeping the shape) to fit the screen.
    int width = 1080;
    int height = 1920;
    bool resizable = true;
    bool fullscreen = false;
  };

  // None, with the reason in `error`, when SDL cannot make the window or the context.
  static std::unique_ptr<Window> Create(const Options& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // In points (what mouse coordinates use) and in pixels (what OpenGL draws); they differ on high-DPI screens.
  Vec2i size() const;
  Vec2i drawableSize() const;
  std::uint32_t id() const;

  void SetVSync(bool on);
  void SetTitle(const char* title);
  void Swap();
  void SetFullscreen(bool on);
  bool fullscreen() const { return _fullscreen; }

  // For tools that draw their own interface over the window (the level editor's ImGui backends).
  SDL_Window* sdlWindow() const { return _window; }
  void* glContext() const { return _context; }

 private:
  Window() = default;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _fullscreen = false;
};

}  // namespace Engine
