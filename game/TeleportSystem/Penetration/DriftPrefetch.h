#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {
class SceneNode;
}

namespace Ostwick::TeleportSystem::Penetration {

// Hundreds of debris cubes drift at once, each writing its node once a frame, and by then the node has left the cache
// (the frame went through every body since). The drifts step in the same order every frame (the order they started
// in, which is the routines' own), so the order of the last frame tells which node a drift a few places further on
// will write: each step asks the memory for that one while it does its own work. A guess made wrong by a drift that
// ended or began meanwhile costs one read of memory that nobody uses; nothing is ever read through it.
class DriftPrefetch {
 public:
  // Called by every drift step with its own node, in the order of the steps.
  void Step(std::int64_t frame, const Engine::SceneNode& own);

 private:
  static constexpr std::size_t Capacity = 4096;
  static constexpr std::size_t Distance = 6;
  static constexpr std::size_t SearchWindow = 64;

  std::array<std::array<const Engine::SceneNode*, Capacity>, 2> _nodes{};
  std::int64_t _frame = -1;
  std::size_t _write = 0;
  std::size_t _count = 0;
  std::size_t _lastCount = 0;
  std::size_t _skipped = 0;
};

}  // namespace Ostwick::TeleportSystem::Penetration
