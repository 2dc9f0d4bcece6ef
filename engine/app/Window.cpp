/*
 * Wraps one SDL window and its OpenGL context, which are created together and destroyed together.
 * Create chooses a size that fits the first display, then builds the window and the context, and
 * returns nothing if either fails. The other methods pass straight to SDL and rely on Create
 * having succeeded.
 */
#include "engine/app/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace Engine {

std::unique_ptr<Window> Window::Create(const Options& options, std::string* error) {
  const auto fail = [&](const char* what) {
    if (error != nullptr) {
      *error = std::string(what) + ": " + SDL_GetError();
    }
    return nullptr;
  };
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  int width = std::max(options.width, 1);
  int height = std::max(options.height, 1);
  SDL_Rect usable;
  // When the display cannot be measured, the requested size is used as it is. Otherwise 1080 x
  // 1920 on a usable area of 1920 x 1080 gives fit = min(1, 1.64, 0.5175), and the window becomes
  // 558 x 993.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // A phone-sized request on a desktop monitor: the largest window of the same shape that fits.
    const float fit = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / static_cast<float>(width),
                                0.92f * static_cast<float>(usable.h) / static_cast<float>(height)});
    width = std::max(1, static_cast<int>(static_cast<float>(width) * fit));
    height = std::max(1, static_cast<int>(static_cast<float>(height) * fit));
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  // Owned from here on, so the early returns below also release what was already made. The SDL
  // error text is copied before that happens.
  std::unique_ptr<Window> w(new Window());
  w->_window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (w->_window == nullptr) {
    return fail("The window cannot be opened");
  }
  w->_context = SDL_GL_CreateContext(w->_window);
  if (w->_context == nullptr) {
    return fail("The window has no OpenGL 3.3 core context");
  }
  w->_fullscreen = options.fullscreen;
  return w;
}

Window::~Window() {
  // The context goes first because it belongs to the window. Either may be null after a failed
  // Create.
  if (_context != nullptr) {
    SDL_GL_DeleteContext(_context);
  }
  if (_window != nullptr) {
    SDL_DestroyWindow(_window);
  }
}

Vec2i Window::size() const {
  Vec2i s;
  SDL_GetWindowSize(_window, &s.x, &s.y);
  return s;
}

Vec2i Window::drawableSize() const {
  Vec2i s;
  SDL_GL_GetDrawableSize(_window, &s.x, &s.y);
  return s;
}

std::uint32_t Window::id() const {
  return SDL_GetWindowID(_window);
}

void Window::SetTitle(const char* title) {
  SDL_SetWindowTitle(_window, title);
}

void Window::SetVSync(bool on) {
  // Adaptive vertical sync where the driver has it, plain otherwise.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) {
    return;
  }
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::Swap() {
  SDL_GL_SwapWindow(_window);
}

void Window::SetFullscreen(bool on) {
  // The flag follows only a successful switch, so fullscreen() keeps telling the real state after
  // a failure.
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    _fullscreen = on;
  }
}

}  // namespace Engine
