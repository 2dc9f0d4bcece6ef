#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace Ostwick::TeleportSystem::Penetration {

struct DriftState;

// Hundreds of debris cubes drift at once, each reading its drift state and writing its node once a frame, and by
// then both have left the cache (the frame went through every body since). The drifts step in the same order every
// frame (the order they started in, which is the routines' own), so the order of the last frame tells which drift a
// few places further on steps next: each step asks the memory for that one's state, and for the node named in the
// state of one half as far on, asked for a few steps before. A guess made wrong by a drift that ended or began
// meanwhile costs reads of memory that nobody uses. The states live as long as their context, which owns this, and
// one given back names no node, so a state read through a guess is always the state of a drift, if maybe of another
// one, and the node it names is a live one; that node is only asked for, never read.
class DriftPrefetch {
 public:
  // Called by every drift step with its own state, in the order of the steps.
  void Step(std::int64_t frame, const DriftState& drift);

 private:
  static constexpr std::size_t Capacity = 4096;
  static constexpr std::size_t Distance = 6;
  static constexpr std::size_t SearchWindow = 64;

  std::array<std::array<const DriftState*, Capacity>, 2> _steps{};
  std::int64_t _frame = -1;
  // Places in the orders, at most Capacity.
  std::uint32_t _write = 0;
  std::uint32_t _count = 0;
  std::uint32_t _lastCount = 0;
  std::uint32_t _skipped = 0;
};

}  // namespace Ostwick::TeleportSystem::Penetration
