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

// The engine's records that Bullet's objects live in or beside (BulletPooled) come from pools of their own, in blocks
// of whole cache lines that start on a line: a body's record is read in every step, and a record that started
// part-way into a line took one line more each time. The size comes back with the block (a sized delete), so a
// block has no header.
constexpr std::size_t LineBytes = 64;
constexpr std::size_t RecordClasses = 32;  // up to 2 KB

struct RecordPools {
  std::mutex mutex;
  FreeBlock* free[RecordClasses] = {};
};

RecordPools& TheRecordPools() {
  static RecordPools* pools = new RecordPools();
  return *pools;
}

std::size_t RecordClassOf(std::size_t bytes) {
  return (bytes + LineBytes - 1) / LineBytes;
}

void* TakeRecord(std::size_t size) {
  const std::size_t c = RecordClassOf(size);
  if (c >= RecordClasses) {
    return ::operator new (size, std::align_val_t{LineBytes});
  }
  RecordPools& pools = TheRecordPools();
  std::lock_guard<std::mutex> lock(pools.mutex);
  if (pools.free[c] == nullptr) {
    const std::size_t block = c * LineBytes;
    auto* slab = static_cast<unsigned char*>(::operator new (SlabBytes, std::align_val_t{LineBytes}));
    {
      Pools& counted = ThePools();
      std::lock_guard<std::mutex> countLock(counted.mutex);
      counted.bytesFromSystem += SlabBytes;
    }
    // Handed out from the start of the slab on: records made one after another sit in the order they were made.
    for (std::size_t n = SlabBytes / block; n-- > 0;) {
      auto* b = reinterpret_cast<FreeBlock*>(slab + n * block);
      b->next = pools.free[c];
      pools.free[c] = b;
    }
  }
  FreeBlock* b = pools.free[c];
  pools.free[c] = b->next;
  return b;
}

void GiveRecord(void* p, std::size_t size) {
  if (p == nullptr) {
    return;
  }
  const std::size_t c = RecordClassOf(size);
  if (c >= RecordClasses) {
    ::operator delete (p, std::align_val_t{LineBytes});
    return;
  }
  RecordPools& pools = TheRecordPools();
  std::lock_guard<std::mutex> lock(pools.mutex);
  auto* b = static_cast<FreeBlock*>(p);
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
  if constexpr (UsePools) {
    return TakeRecord(size);
  } else {
    return ::operator new (size, std::align_val_t{LineBytes});
  }
}

void BulletPooled::operator delete(void* p, std::size_t size) {
  if constexpr (UsePools) {
    GiveRecord(p, size);
  } else {
    ::operator delete (p, std::align_val_t{LineBytes});
  }
}

std::size_t BulletMemory::bytesFromSystem() {
  Pools& pools = ThePools();
  std::lock_guard<std::mutex> lock(pools.mutex);
  return pools.bytesFromSystem;
}

}  // namespace Engine::Detail
