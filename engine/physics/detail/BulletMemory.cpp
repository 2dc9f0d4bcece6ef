#include "engine/physics/detail/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <mutex>
#include <new>

namespace Engine::Detail {
namespace {

// Block sizes are powers of two from 32 bytes; small ones are carved from slabs, big ones come one by one.
constexpr int MinShift = 5;
constexpr int ClassCount = 40;
constexpr std::size_t SlabBytes = std::size_t{64} * 1024;
constexpr std::size_t SlabbedMax = std::size_t{16} * 1024;
// The header keeps the size class of a block and the 16-byte alignment of what follows it.
constexpr std::size_t HeaderBytes = 16;

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::mutex mutex;
  FreeBlock* free[ClassCount] = {};
  std::size_t bytesFromSystem = 0;
};

Pools& ThePools() {
  // Never destroyed: Bullet objects with static storage may free their blocks after this file's statics are gone.
  static Pools* pools = new Pools();
  return *pools;
}

int ClassOf(std::size_t bytes) {
  int c = 0;
  while ((std::size_t{1} << (c + MinShift)) < bytes) {
    ++c;
  }
  return c;
}

std::size_t BlockBytes(int c) {
  return std::size_t{1} << (c + MinShift);
}

void* Take(std::size_t size) {
  const int c = ClassOf(size + HeaderBytes);
  Pools& pools = ThePools();
  std::lock_guard<std::mutex> lock(pools.mutex);
  if (pools.free[c] == nullptr) {
    const std::size_t block = BlockBytes(c);
    const std::size_t take = block <= SlabbedMax ? SlabBytes : block;
    auto* slab = static_cast<unsigned char*>(::operator new (take, std::align_val_t{16}));
    pools.bytesFromSystem += take;
    for (std::size_t offset = 0; offset + block <= take; offset += block) {
      auto* b = reinterpret_cast<FreeBlock*>(slab + offset);
      b->next = pools.free[c];
      pools.free[c] = b;
    }
  }
  FreeBlock* b = pools.free[c];
  pools.free[c] = b->next;
  auto* bytes = reinterpret_cast<unsigned char*>(b);
  *reinterpret_cast<std::uint32_t*>(bytes) = static_cast<std::uint32_t>(c);
  return bytes + HeaderBytes;
}

void Give(void* p) {
  if (p == nullptr) {
    return;
  }
  auto* bytes = static_cast<unsigned char*>(p) - HeaderBytes;
  const auto c = *reinterpret_cast<std::uint32_t*>(bytes);
  Pools& pools = ThePools();
  std::lock_guard<std::mutex> lock(pools.mutex);
  auto* b = reinterpret_cast<FreeBlock*>(bytes);
  b->next = pools.free[c];
  pools.free[c] = b;
}

}  // namespace

// Sanitizer builds keep Bullet on malloc, so that a use after free inside Bullet is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UsePools = false;
#else
constexpr bool UsePools = true;
#endif

void BulletMemory::Install() {
  if constexpr (UsePools) {
    static const bool installed = [] {
      btAlignedAllocSetCustom(Take, Give);
      return true;
    }();
    (void)installed;
  }
}

void* BulletPooled::operator new(std::size_t size) {
  BulletMemory::Install();
  return btAlignedAlloc(size, 16);
}

void BulletPooled::operator delete(void* p) {
  btAlignedFree(p);
}

std::size_t BulletMemory::bytesFromSystem() {
  Pools& pools = ThePools();
  std::lock_guard<std::mutex> lock(pools.mutex);
  return pools.bytesFromSystem;
}

}  // namespace Engine::Detail
