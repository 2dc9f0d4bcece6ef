/*
 * Runs up to two full-screen passes from the scene's textures to the target framebuffer. With both
 * anti-aliasing and effects on, the first pass writes `_intermediate` and the second reads it;
 * otherwise a single pass writes the target directly. Depth for the motion blur comes from the
 * scene in either case.
 */
#include "engine/render/gl/GlPostProcess.h"

#include <epoxy/gl.h>

#include "engine/render/gl/GlShaders.h"

namespace Engine {

GlPostProcess::GlPostProcess()
    : _antialias("antialias", GlShaders::FullscreenVertex, GlShaders::AntialiasFragment),
      _effects("effects", GlShaders::FullscreenVertex, GlShaders::EffectsFragment),
      _intermediate(false) {
  // The passes have no vertex attributes, but a core profile still needs a vertex array bound to
  // draw.
  glGenVertexArrays(1, &_vao);
}

GlPostProcess::~GlPostProcess() {
  glDeleteVertexArrays(1, &_vao);
}

int GlPostProcess::Apply(const GlRenderTarget& scene, unsigned framebuffer, int width, int height, const Settings& s) {
  const bool effects = s.blurScale > 0.0f || s.chromaticAberration > 0.0f;
  glDisable(GL_DEPTH_TEST);
  // Depth writes, like the depth test, are still off when this returns.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(_vao);
  glActiveTexture(GL_TEXTURE0);
  int draws = 0;
  GLuint source = scene.colorTexture();
  if (s.antialiasing) {
    if (effects) {
      // Resize may bind its own texture to unit 0, so `source` is bound only after it.
      _intermediate.Resize(width, height);
      _intermediate.Bind();
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      glViewport(0, 0, width, height);
    }
    _antialias.Use();
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(_antialias.Uniform("uColor"), 0);
    glUniform2f(_antialias.Uniform("uTexel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    // Vertex ids 0, 1 and 2 become clip positions (-1, -1), (3, -1) and (-1, 3); clipping leaves
    // exactly the screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++draws;
    source = _intermediate.colorTexture();
  }
  // Without anti-aliasing the effects pass also does the copy to the target.
  if (effects || !s.antialiasing) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    _effects.Use();
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(_effects.Uniform("uColor"), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, scene.depthTexture());
    glUniform1i(_effects.Uniform("uDepth"), 1);
    glActiveTexture(GL_TEXTURE0);
    glUniformMatrix4fv(_effects.Uniform("uInvViewProj"), 1, GL_FALSE, s.inverseViewProjection.Data());
    glUniformMatrix4fv(_effects.Uniform("uPrevViewProj"), 1, GL_FALSE, s.previousViewProjection.Data());
    glUniform1f(_effects.Uniform("uBlurScale"), s.blurScale);
    glUniform1i(_effects.Uniform("uSamples"), s.blurSamples);
    glUniform1f(_effects.Uniform("uAberration"), s.chromaticAberration);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++draws;
  }
  return draws;
}

}  // namespace Engine
