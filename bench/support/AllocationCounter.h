#pragma once
#include <cstdint>

namespace Bench {
// Counts every call of the global operator new in this process; benchmarks read it before and after the timed loop.
std::uint64_t AllocationCount();
}  // namespace Bench
