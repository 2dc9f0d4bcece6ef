#pragma once
#include <memory>

#include "engine/render/RenderStats.h"

namespace Engine {

class Runtime;
class UiDrawList;
class Image;

// Draws a runtime's scene with OpenGL 3.3: a shadow map from the first enabled light, the sky, the opaque meshes
// (instanced: one draw per mesh), transparent meshes farthest first, lines and trails, particles, then
// anti-aliasing and the screen effects of the enabled post-processing volumes, then the 2D overlay. Needs a current
// OpenGL 3.3 core context for its whole life; knows nothing of windows.
class Renderer {
 public:
  struct Options {
    int shadowMapSize = 2048;
    bool antialiasing = true;
  };

  // Throws Error when the context cannot run the renderer's programs.
  Renderer();
  explicit Renderer(Options options);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws every enabled camera of `runtime` (lowest depth first) into the OpenGL framebuffer `framebuffer` (0 for a
  // window's own) of width x height pixels, then `overlay` on top. Without a camera the picture is black.
  void Render(const Runtime& runtime, int width, int height, unsigned framebuffer, const UiDrawList* overlay = nullptr);
  // The pixels of `framebuffer` as they are now (call it after Render and before presenting a window).
  void ReadPixels(unsigned framebuffer, int width, int height, Image& into) const;
  // Waits until OpenGL has finished every command given so far.
  void Finish() const;

  const RenderStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
