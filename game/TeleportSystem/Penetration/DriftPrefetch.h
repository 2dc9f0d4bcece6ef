#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {
class SceneNode;
}

namespace Ostwick::TeleportSystem::Penetration {

// Hundreds of debris cubes drift at once, each reading its drift and writing its node once a frame, and by then both
// have left the cache (the frame went through every body since). The drifts step in the same order every frame (the
// order they started in, which is the routines' own), so the order of the last frame tells which drift a few places
// further on steps next: each step asks the memory for that one's drift and node while it does its own work. A guess
// made wrong by a drift that ended or began meanwhile costs reads of memory that nobody uses; nothing is ever read
// through it.
class DriftPrefetch {
 public:
  // Called by every drift step with its own drift state and node, in the order of the steps.
  void Step(std::int64_t frame, const void* drift, const Engine::SceneNode& node);

 private:
  static constexpr std::size_t Capacity = 4096;
  static constexpr std::size_t Distance = 6;
  static constexpr std::size_t SearchWindow = 64;

  struct Entry {
    const void* drift;
    const Engine::SceneNode* node;
  };

  std::array<std::array<Entry, Capacity>, 2> _steps{};
  std::int64_t _frame = -1;
  std::size_t _write = 0;
  std::size_t _count = 0;
  std::size_t _lastCount = 0;
  std::size_t _skipped = 0;
};

}  // namespace Ostwick::TeleportSystem::Penetration
