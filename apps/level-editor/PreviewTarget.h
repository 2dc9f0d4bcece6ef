#pragma once

namespace Editor {

// A picture the engine's renderer draws into and ImGui shows as an image: a framebuffer whose colour is a texture.
// Needs a current OpenGL context for its whole life.
class PreviewTarget {
 public:
  PreviewTarget(int width, int height);
  ~PreviewTarget();
  PreviewTarget(const PreviewTarget&) = delete;
  PreviewTarget& operator=(const PreviewTarget&) = delete;

  unsigned framebuffer() const { return _framebuffer; }
  unsigned texture() const { return _texture; }
  int width() const { return _width; }
  int height() const { return _height; }

 private:
  int _width;
  int _height;
  unsigned _framebuffer = 0;
  unsigned _texture = 0;
};

}  // namespace Editor
