#pragma once
#include <cstddef>

namespace Engine {

// A vertex buffer refilled every frame. Its storage only grows, so steady frames reuse it; each upload orphans the
// old contents so the driver never waits for draws still reading them.
class GlStreamBuffer {
 public:
  GlStreamBuffer();
  ~GlStreamBuffer();
  GlStreamBuffer(const GlStreamBuffer&) = delete;
  GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

  // Binds it as GL_ARRAY_BUFFER and uploads `bytes`.
  void Upload(const void* data, std::size_t bytes);
  void Bind() const;
  unsigned id() const { return _id; }

 private:
  unsigned _id = 0;
  std::size_t _capacity = 0;
};

}  // namespace Engine
