#include "engine/render/gl/GlStreamBuffer.h"

#include <epoxy/gl.h>

namespace Engine {

GlStreamBuffer::GlStreamBuffer() {
  glGenBuffers(1, &_id);
}
GlStreamBuffer::~GlStreamBuffer() {
  glDeleteBuffers(1, &_id);
}

void GlStreamBuffer::Bind() const {
  glBindBuffer(GL_ARRAY_BUFFER, _id);
}

void GlStreamBuffer::Upload(const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, _id);
  if (bytes > _capacity) {
    // Half as much again, so that a slowly growing scene does not reallocate every frame.
    _capacity = bytes + bytes / 2;
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  }
}

}  // namespace Engine
