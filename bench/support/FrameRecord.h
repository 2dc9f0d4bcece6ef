#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace Bench {

// The record of a timed loop of whole frames, for workloads whose frames differ from one another (debris cubes in
// several phases of their life): each frame's time goes to the benchmark's manual clock and into the record, and the
// report adds the median, the 99th percentile and the slowest frame to the mean that the benchmark prints, with the
// mean count of live objects in each phase, so that two runs of the same workload can be shown to have done the same
// work. Room for every frame is taken up front: recording allocates nothing inside the loop.
class FrameRecord {
 public:
  explicit FrameRecord(std::size_t frames);

  void AddFrame(benchmark::State& state, double seconds);
  // How many objects were in each phase at the end of the frame.
  void AddPhases(int drifting, int falling, int sinking);
  void AddAllocations(std::uint64_t allocations) { _allocations += allocations; }

  // Counters, times in milliseconds: median_ms, p99_ms, max_ms, live, drift, fall, sink, allocs/frame.
  void Report(benchmark::State& state);

 private:
  std::vector<double> _milliseconds;
  std::int64_t _drifting = 0;
  std::int64_t _falling = 0;
  std::int64_t _sinking = 0;
  std::int64_t _phaseFrames = 0;
  std::uint64_t _allocations = 0;
};

}  // namespace Bench
