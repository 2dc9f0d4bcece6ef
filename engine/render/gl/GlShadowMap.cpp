/*
 * Owns a depth texture and the framebuffer that renders into it. The constructor joins the two,
 * Bind sends later draws into the map, and texture() then gives the result to a shader. An OpenGL
 * context must be current throughout, also in the destructor.
 */
#include "engine/render/gl/GlShadowMap.h"

#include <epoxy/gl.h>

#include "engine/core/Error.h"

namespace Engine {

GlShadowMap::GlShadowMap(int size) : _size(size) {
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
  // With no colour attachment, colour output and reads are turned off; a draw buffer naming an
  // absent attachment would make the framebuffer incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw Error("The renderer's shadow map cannot be made");
  }
}

GlShadowMap::~GlShadowMap() {
  glDeleteFramebuffers(1, &_framebuffer);
  glDeleteTextures(1, &_texture);
}

void GlShadowMap::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  // The viewport belongs to the context, not to the framebuffer, so it keeps the map's size until
  // the caller sets another.
  glViewport(0, 0, _size, _size);
}

}  // namespace Engine
