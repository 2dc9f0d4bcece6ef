#pragma once
#include <cstdint>
#include <vector>

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::LevelGenerator {

// An inclusive range of level indices, written {"start": 3, "end": 9}.
struct LevelInterval {
  int start = 0;
  int end = 0;

  LevelInterval() = default;
  LevelInterval(int first, int last) : start(first), end(last) {}

  // end - start + 1: 0 for (5, 4), negative when the end lies further below the start. Wide, so that no pair of
  // int32 ends can overflow it.
  std::int64_t Length() const { return static_cast<std::int64_t>(end) - start + 1; }
  bool IsInRange(int value) const { return start <= value && value <= end; }
  // The editor flags such an interval: it covers no level.
  bool AreSidesSwapped() const { return end < start; }
  // start, start + 1, ..., end. Raises Engine::Error when Length() is negative.
  std::vector<int> GetLevelIndexes() const;

  bool operator==(const LevelInterval&) const = default;

  static void Describe(Engine::Fields<LevelInterval>& f);
};

}  // namespace Ostwick::LevelGenerator
