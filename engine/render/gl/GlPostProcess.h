#pragma once
#include "engine/math/Mat4.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"

namespace Engine {

// Turns the scene's off-screen picture into the final one: anti-aliasing, then (when asked for) motion blur and
// chromatic aberration.
class GlPostProcess {
 public:
  struct Settings {
    bool antialiasing = true;
    float chromaticAberration = 0.0f;
    // The part of the camera's motion since the last frame to smear; 0 for no blur.
    float blurScale = 0.0f;
    int blurSamples = 0;
    Mat4 inverseViewProjection;
    Mat4 previousViewProjection;
  };

  GlPostProcess();
  ~GlPostProcess();
  GlPostProcess(const GlPostProcess&) = delete;
  GlPostProcess& operator=(const GlPostProcess&) = delete;

  // Reads the scene's colour and depth, writes `framebuffer`; returns the number of draw calls.
  int Apply(const GlRenderTarget& scene, unsigned framebuffer, int width, int height, const Settings& settings);

 private:
  GlProgram _antialias;
  GlProgram _effects;
  GlRenderTarget _intermediate;
  unsigned _vao = 0;
};

}  // namespace Engine
