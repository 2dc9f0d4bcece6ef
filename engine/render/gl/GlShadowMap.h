#pragma once

namespace Engine {

// A square depth texture that the lit shader reads with hardware depth comparison (filtered 2x2 per tap).
class GlShadowMap {
 public:
  explicit GlShadowMap(int size);
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  void Bind() const;
  unsigned texture() const { return _texture; }
  int size() const { return _size; }

 private:
  int _size;
  unsigned _framebuffer = 0;
  unsigned _texture = 0;
};

}  // namespace Engine
