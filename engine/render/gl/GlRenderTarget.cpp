/*
 * Owns a framebuffer and its textures, which Resize creates on its first call and gives new
 * storage when the size changes. Until then the handles are 0, so Resize must come before Bind or
 * any use of the textures.
 */
#include "engine/render/gl/GlRenderTarget.h"

#include <epoxy/gl.h>

#include "engine/core/Error.h"

namespace Engine {

GlRenderTarget::GlRenderTarget(bool withDepth) : _withDepth(withDepth) {}

GlRenderTarget::~GlRenderTarget() {
  // OpenGL ignores the name 0, so a target that was never resized can be destroyed too.
  glDeleteFramebuffers(1, &_framebuffer);
  glDeleteTextures(1, &_color);
  if (_depth != 0) {
    glDeleteTextures(1, &_depth);
  }
}

void GlRenderTarget::Resize(int width, int height) {
  // This early return leaves the bindings alone, while a real resize leaves this framebuffer bound
  // and the viewport unchanged. Call Bind afterwards in both cases.
  if (width == _width && height == _height && _framebuffer != 0) {
    return;
  }
  _width = width;
  _height = height;
  if (_framebuffer == 0) {
    glGenFramebuffers(1, &_framebuffer);
    glGenTextures(1, &_color);
    if (_withDepth) {
      glGenTextures(1, &_depth);
    }
  }
  glBindTexture(GL_TEXTURE_2D, _color);
  // Storage is replaced under the same texture names, so names handed out earlier stay valid, but
  // the old picture is lost.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
  if (_withDepth) {
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Nearest filtering returns stored depths; blending across an edge would invent a surface
    // between two objects.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw Error("The renderer's off-screen picture of " + std::to_string(width) + "x" + std::to_string(height) +
                " cannot be made");
  }
}

void GlRenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glViewport(0, 0, _width, _height);
}

}  // namespace Engine
