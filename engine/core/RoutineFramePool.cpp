#include "engine/core/RoutineFramePool.h"

#include <new>

namespace Engine {
namespace {
struct FreeBlock {
  FreeBlock* next;
};

FreeBlock* g_freeLists[RoutineFramePool::ClassCount] = {};

std::size_t ClassOf(std::size_t size) {
  return (size + RoutineFramePool::ClassSize - 1) / RoutineFramePool::ClassSize;
}

// An empty class takes a slab of blocks at once: a new high of routines alive at the same time (a few more sinking
// cubes than ever before, minutes into play) then rarely reaches the heap, and the frames of routines started one
// after another sit side by side. Blocks start on a cache line, so that a resume reads the first 64 bytes of a
// frame (all of a small routine's, the promise included) from one line, not two.
constexpr std::size_t SlabBytes = std::size_t{16} * 1024;

FreeBlock* TakeSlab(std::size_t blockBytes) {
  const std::size_t count = SlabBytes / blockBytes;
  const std::size_t bytes = count * blockBytes;
  auto* slab = static_cast<unsigned char*>(::operator new (bytes, std::align_val_t{RoutineFramePool::ClassSize}));
  FreeBlock* head = nullptr;
  for (std::size_t i = count; i-- > 0;) {
    auto* block = reinterpret_cast<FreeBlock*>(slab + i * blockBytes);
    block->next = head;
    head = block;
  }
  return head;
}
}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == 0 || c > ClassCount) {
    return ::operator new(size);
  }
  FreeBlock*& free = g_freeLists[c - 1];
  if (free == nullptr) {
    free = TakeSlab(c * ClassSize);
  }
  FreeBlock* block = free;
  free = block->next;
  return block;
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c == 0 || c > ClassCount) {
    ::operator delete(frame);
    return;
  }
  auto* block = static_cast<FreeBlock*>(frame);
  block->next = g_freeLists[c - 1];
  g_freeLists[c - 1] = block;
}

}  // namespace Engine
