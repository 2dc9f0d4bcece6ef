#include <bullet/LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/detail/BulletMemory.h"

namespace PhysicsTest {
namespace {

using Engine::Detail::BulletMemory;

struct Request {
  std::size_t size;
  int alignment;
};

// Bullet's own objects (a tree node, a proxy, a manifold), the sizes on either side of each class's edge, a block
// bigger than a slab and alignments beyond Bullet's 16 bytes.
const Request Requests[] = {{1, 16},  {16, 16}, {17, 16},   {56, 16},     {64, 16},    {65, 16},
                            {88, 16}, {96, 16}, {880, 16},  {16384, 16},  {16385, 16}, {200000, 16},
                            {40, 64}, {72, 64}, {100, 128}, {5000, 4096}, {70000, 64}};

bool Aligned(const void* p, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

// Every block is aligned as asked, holds what is written into it while its neighbours are written too, and comes
// back for reuse: a second round of the same requests takes nothing more from the system.
TEST(BulletMemory, BlocksAreAlignedKeepTheirBytesAndAreReused) {
  BulletMemory::Install();
  const auto round = [] {
    std::vector<unsigned char*> blocks;
    for (int copy = 0; copy < 3; ++copy) {
      for (const Request& r : Requests) {
        auto* p = static_cast<unsigned char*>(btAlignedAlloc(r.size, r.alignment));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(Aligned(p, static_cast<std::size_t>(r.alignment))) << r.size << " bytes at " << r.alignment;
        std::memset(p, static_cast<int>(blocks.size() & 0xff), r.size);
        blocks.push_back(p);
      }
    }
    std::size_t n = 0;
    for (int copy = 0; copy < 3; ++copy) {
      for (const Request& r : Requests) {
        const unsigned char want = static_cast<unsigned char>(n & 0xff);
        unsigned char* p = blocks[n++];
        EXPECT_EQ(p[0], want) << r.size << " bytes";
        EXPECT_EQ(p[r.size - 1], want) << r.size << " bytes";
      }
    }
    for (unsigned char* p : blocks) {
      btAlignedFree(p);
    }
  };
  round();
  const std::size_t held = BulletMemory::bytesFromSystem();
  round();
  EXPECT_EQ(BulletMemory::bytesFromSystem(), held);
}

// A tree node of Bullet's broadphase (56 bytes, 16-aligned) sits on one cache line, whichever block it gets.
TEST(BulletMemory, ASmallBlockNeverCrossesACacheLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "sanitizer builds keep Bullet on malloc";
#endif
  BulletMemory::Install();
  std::vector<void*> blocks;
  for (int i = 0; i < 200; ++i) {
    void* p = btAlignedAlloc(56, 16);
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    EXPECT_EQ(at / 64, (at + 55) / 64);
    blocks.push_back(p);
  }
  for (void* p : blocks) {
    btAlignedFree(p);
  }
}

}  // namespace
}  // namespace PhysicsTest
