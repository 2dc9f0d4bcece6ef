#pragma once
#include <cstddef>

namespace Engine::Detail {

// Bullet allocates while it steps (broadphase tree nodes, contact manifolds beyond its own pools, query stacks).
// Install() points Bullet's allocator at size-class free lists that keep every freed block for reuse, so that a world
// in steady state takes nothing from the system heap. It must run before Bullet allocates anything; every engine
// type that owns Bullet objects calls it first, and calling it again does nothing. Blocks go back to the free lists,
// never to the system, so the memory held is the peak Bullet ever needed.
class BulletMemory {
 public:
  static void Install();
  // Bytes taken from the system heap so far (benchmarks and tests watch it stay flat).
  static std::size_t bytesFromSystem();
};

// A base for the engine's records that live beside Bullet's objects and are read with them every step: they come
// from pools of their own, each on the start of a cache line, and the ones made one after another sit next to each
// other in memory.
struct BulletPooled {
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);
};

}  // namespace Engine::Detail
