#pragma once
#include <cstddef>

namespace Engine {

// OpenGL takes offsets into buffers as pointers.
inline const void* GlOffset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace Engine
