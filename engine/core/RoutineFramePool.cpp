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
}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == 0 || c > ClassCount) {
    return ::operator new(size);
  }
  if (FreeBlock* block = g_freeLists[c - 1]) {
    g_freeLists[c - 1] = block->next;
    return block;
  }
  return ::operator new(c* ClassSize);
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
