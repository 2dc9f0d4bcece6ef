#pragma once
#include <cstddef>

namespace Engine {

// Coroutine frames come from here: fixed size classes with free lists, so that starting a routine after warm-up takes
// no memory from the general heap. A class with no free block takes a slab of them from the heap at once; the blocks
// are kept for reuse, never given back. Frames larger than the biggest class fall back to operator new.
class RoutineFramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* frame, std::size_t size) noexcept;

  static constexpr std::size_t ClassSize = 64;
  static constexpr std::size_t ClassCount = 32;  // up to 2 KiB
};

}  // namespace Engine
