#include "engine/physics/detail/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <mutex>
#include <new>

namespace Engine::Detail {
namespace {

// Bullet's blocks have no header: they come from 64 KB slabs that start on a 64 KB boundary, and the slab's first
// line says what size its blocks are, so a freed block finds its class from its address. A header in front of each
// block had put Bullet's 56-byte tree node into a 128-byte block across two lines; here it sits alone on one line.
// Blocks up to a line are 16, 32 or 64 bytes and so never cross a line; bigger ones are whole multiples of 32 bytes
// (a broadphase proxy of 88 bytes takes 96, a manifold of 880 takes 896), packed close so that a frame's blocks
// spread over fewer lines and pages. Blocks bigger than a slab can hold come one by one, each in a region of its own
// that starts with the same header line.
constexpr std::size_t SlabBytes = std::size_t{64} * 1024;
constexpr std::size_t SlabHeaderBytes = 64;
constexpr std::size_t SlabbedMax = std::size_t{16} * 1024;
constexpr std::size_t Granule = 16;
constexpr std::size_t SlabbedClasses = SlabbedMax / Granule + 1;
constexpr int BigClasses = 48;

struct FreeBlock {
  FreeBlock* next;
};

struct SlabHeader {
  std::size_t blockBytes;  // of each block in the slab, or of the whole region for a block on its own
  bool alone;
  // A block on its own: how far past the header line it starts, and whether its region is its alone for good.
  bool dedicated;
  std::uint32_t colour;
};

// Blocks on their own (Bullet's arrays: pairs, manifolds, the solver's pools) would all start at the same offset from
// a 64 KB boundary, and the first lines of each, the hot ones of an array that is never full, would all fall into the
// same few sets of the cache and evict each other. Each region's block starts a different number of lines into it.
constexpr std::size_t MaxColour = std::size_t{32} * 1024 - SlabHeaderBytes;
constexpr std::size_t ColourStepLines = 37;
struct Pools {
  std::mutex mutex;
  FreeBlock* free[SlabbedClasses] = {};
  FreeBlock* freeAlone[BigClasses] = {};
  std::size_t aloneRegions = 0;
  std::size_t bytesFromSystem = 0;
};

Pools& ThePools() {
  // Never destroyed: Bullet objects with static storage may free their blocks after this file's statics are gone.
  static Pools* pools = new Pools();
  return *pools;
}

std::size_t BlockBytesFor(std::size_t size, std::size_t alignment) {
  std::size_t bytes = size < alignment ? alignment : size;
  if (bytes <= 16) {
    return 16;
  }
  if (bytes <= 32) {
    return 32;
  }
  if (bytes <= 64) {
    return 64;
  }
  // Past a line, a block stays aligned to what was asked for: 32-byte steps give 32, a multiple of 64 gives 64.
  const std::size_t step = alignment > 32 ? 64 : 32;
  return (bytes + step - 1) / step * step;
}

SlabHeader* HeaderOf(void* p) {
  return reinterpret_cast<SlabHeader*>(reinterpret_cast<std::uintptr_t>(p) & ~(SlabBytes - 1));
}

unsigned char* NewRegion(Pools& pools, std::size_t bytes, std::size_t blockBytes, bool alone) {
  auto* region = static_cast<unsigned char*>(::operator new (bytes, std::align_val_t{SlabBytes}));
  pools.bytesFromSystem += bytes;
  auto* header = reinterpret_cast<SlabHeader*>(region);
  header->blockBytes = blockBytes;
  header->alone = alone;
  header->dedicated = false;
  header->colour = 0;
  return region;
}

unsigned char* AloneBlock(SlabHeader* header) {
  return reinterpret_cast<unsigned char*>(header) + SlabHeaderBytes + header->colour;
}

void* TakeAlone(Pools& pools, std::size_t bytes) {
  int c = 0;
  while ((SlabBytes << c) < bytes + SlabHeaderBytes + MaxColour) {
    ++c;
  }
  if (pools.freeAlone[c] == nullptr) {
    const std::size_t regionBytes = SlabBytes << c;
    unsigned char* region = NewRegion(pools, regionBytes, regionBytes, true);
    auto* header = reinterpret_cast<SlabHeader*>(region);
    header->colour = static_cast<std::uint32_t>(pools.aloneRegions++ * ColourStepLines * 64 % (MaxColour + 64));
    auto* b = reinterpret_cast<FreeBlock*>(AloneBlock(header));
    b->next = nullptr;
    pools.freeAlone[c] = b;
  }
  FreeBlock* b = pools.freeAlone[c];
  pools.freeAlone[c] = b->next;
  return b;
}

void* TakeAligned(std::size_t size, int alignment) {
  const std::size_t align = alignment < 16 ? 16 : static_cast<std::size_t>(alignment);
  Pools& pools = ThePools();
  std::lock_guard<std::mutex> lock(pools.mutex);
  if (align > SlabHeaderBytes) {
    // Nothing in Bullet asks for this: a region of its own each time, given back when freed, its block at the
    // alignment's offset from the region's start (which is aligned to a slab, and so to the block's alignment).
    if (align >= SlabBytes) {
      throw std::bad_alloc();  // its block would lie past its region's first 64 KB, where its header is looked for
    }
    const std::size_t offset = align;
    unsigned char* region = NewRegion(pools, offset + size, offset + size, true);
    auto* header = reinterpret_cast<SlabHeader*>(region);
    header->dedicated = true;
    header->colour = static_cast<std::uint32_t>(offset - SlabHeaderBytes);
    return AloneBlock(header);
  }
  const std::size_t block = BlockBytesFor(size, align);
  if (block > SlabbedMax) {
    return TakeAlone(pools, block);
  }
  FreeBlock*& head = pools.free[block / Granule];
  if (head == nullptr) {
    // Before a new slab, a free block of a class up to twice the size serves (it goes back to its own class when
    // freed): the classes are fine, and each reaching its peak at its own time would otherwise take slabs in play.
    for (std::size_t k = block / Granule + 1; k < SlabbedClasses && k <= 2 * block / Granule; ++k) {
      if (pools.free[k] != nullptr && k * Granule % align == 0) {
        FreeBlock* borrowed = pools.free[k];
        pools.free[k] = borrowed->next;
        return borrowed;
      }
    }
    unsigned char* slab = NewRegion(pools, SlabBytes, block, false);
    // Handed out from the start of the slab on: blocks made one after another sit in the order they were made.
    const std::size_t count = (SlabBytes - SlabHeaderBytes) / block;
    for (std::size_t n = count; n-- > 0;) {
      auto* b = reinterpret_cast<FreeBlock*>(slab + SlabHeaderBytes + n * block);
      b->next = head;
      head = b;
    }
  }
  FreeBlock* b = head;
  head = b->next;
  return b;
}

void* Take(std::size_t size) {
  return TakeAligned(size, 16);
}

void Give(void* p) {
  if (p == nullptr) {
    return;
  }
  const SlabHeader* header = HeaderOf(p);
  Pools& pools = ThePools();
  std::lock_guard<std::mutex> lock(pools.mutex);
  auto* b = static_cast<FreeBlock*>(p);
  if (header->alone) {
    SlabHeader* region = HeaderOf(p);
    if (region->dedicated) {
      pools.bytesFromSystem -= region->blockBytes;
      ::operator delete (region, std::align_val_t{SlabBytes});
      return;
    }
    int c = 0;
    while ((SlabBytes << c) < region->blockBytes) {
      ++c;
    }
    // Its region's block, wherever in it the block was handed out from.
    b = reinterpret_cast<FreeBlock*>(AloneBlock(region));
    b->next = pools.freeAlone[c];
    pools.freeAlone[c] = b;
    return;
  }
  FreeBlock*& head = pools.free[header->blockBytes / Granule];
  b->next = head;
  head = b;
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
      btAlignedAllocSetCustomAligned(TakeAligned, Give);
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
