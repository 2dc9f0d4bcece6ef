#pragma once
#include <memory>

namespace Engine {

class GlRenderTarget;

// A colour framebuffer of a fixed size to render into when there is no window (headless runs, screenshots), or to
// show inside another picture (the editor's preview of a level). Needs a current OpenGL context for its whole life.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // The OpenGL framebuffer name, for Renderer::Render.
  unsigned framebuffer() const;
  // The OpenGL texture holding the colour: what an interface draws to show the picture.
  unsigned texture() const;
  int width() const;
  int height() const;

 private:
  std::unique_ptr<GlRenderTarget> _picture;
};

}  // namespace Engine
