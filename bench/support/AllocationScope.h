#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

#include "support/AllocationCounter.h"

namespace Bench {

// Reports the allocations per iteration of the timed loop it encloses, as the counter "allocs/iter". Start it after
// the warm-up, so that what a first run fills once is not counted.
class AllocationScope {
 public:
  explicit AllocationScope(benchmark::State& state) : _state(state), _start(AllocationCount()) {}
  ~AllocationScope() {
    const auto n = static_cast<double>(AllocationCount() - _start);
    _state.counters["allocs/iter"] = benchmark::Counter(n / static_cast<double>(_state.iterations()));
  }
  AllocationScope(const AllocationScope&) = delete;
  AllocationScope& operator=(const AllocationScope&) = delete;

 private:
  benchmark::State& _state;
  std::uint64_t _start;
};

}  // namespace Bench
