/*
 * Owns a render target sized once, in the constructor, and forwards its OpenGL names and
 * dimensions.
 */
#include "engine/render/OffscreenTarget.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Error.h"
#include "engine/render/gl/GlRenderTarget.h"

namespace Engine {

OffscreenTarget::OffscreenTarget(int width, int height) : _picture(std::make_unique<GlRenderTarget>(false)) {
  try {
    _picture->Resize(width, height);
  } catch (const Error&) {
    throw Error("An off-screen picture of " + std::to_string(width) + "x" + std::to_string(height) + " cannot be made");
  }
  // Leaves the default framebuffer bound; the binding the caller had before is not restored.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Defined here because unique_ptr needs the complete GlRenderTarget to delete it.
OffscreenTarget::~OffscreenTarget() = default;

unsigned OffscreenTarget::framebuffer() const {
  return _picture->framebuffer();
}
unsigned OffscreenTarget::texture() const {
  return _picture->colorTexture();
}
int OffscreenTarget::width() const {
  return _picture->width();
}
int OffscreenTarget::height() const {
  return _picture->height();
}

}  // namespace Engine
