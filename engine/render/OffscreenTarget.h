#pragma once

namespace Engine {

// A colour framebuffer of a fixed size to render into when there is no window (headless runs, screenshots).
// Needs a current OpenGL context for its whole life.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // The OpenGL framebuffer name, for Renderer::Render.
  unsigned framebuffer() const { return _framebuffer; }
  int width() const { return _width; }
  int height() const { return _height; }

 private:
  int _width;
  int _height;
  unsigned _framebuffer = 0;
  unsigned _color = 0;
};

}  // namespace Engine
