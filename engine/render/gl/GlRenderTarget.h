#pragma once

namespace Engine {

// A framebuffer with a colour texture and, optionally, a depth texture, both readable by later passes.
class GlRenderTarget {
 public:
  explicit GlRenderTarget(bool withDepth);
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // Makes storage for this size when it changed.
  void Resize(int width, int height);
  void Bind() const;
  unsigned framebuffer() const { return _framebuffer; }
  unsigned colorTexture() const { return _color; }
  unsigned depthTexture() const { return _depth; }
  int width() const { return _width; }
  int height() const { return _height; }

 private:
  bool _withDepth;
  unsigned _framebuffer = 0;
  unsigned _color = 0;
  unsigned _depth = 0;
  int _width = 0;
  int _height = 0;
};

}  // namespace Engine
