/*
 * Collects the times of a benchmark's frames and turns them into counters once the loop is over.
 * AddFrame feeds the manual clock and the sample list, AddPhases keeps running sums, and Report
 * sorts the samples and divides the sums, so it belongs after the last frame.
 */
#include "support/FrameRecord.h"

#include <algorithm>
#include <cmath>

namespace Bench {
namespace {
// The nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) {
    return 0.0;
  }
  // Of 5 values the median has rank ceil(2.5) = 3, index 2. The clamp keeps p = 0 from giving
  // index -1.
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}
}  // namespace

FrameRecord::FrameRecord(std::size_t frames) {
  _milliseconds.reserve(frames);
}

void FrameRecord::AddFrame(benchmark::State& state, double seconds) {
  state.SetIterationTime(seconds);
  // Frames beyond the reserved room still reach the clock but leave no sample, as growing the
  // vector would allocate inside the loop.
  if (_milliseconds.size() < _milliseconds.capacity()) {
    _milliseconds.push_back(seconds * 1e3);
  }
}

void FrameRecord::AddPhases(int drifting, int falling, int sinking) {
  _drifting += drifting;
  _falling += falling;
  _sinking += sinking;
  ++_phaseFrames;
}

void FrameRecord::Report(benchmark::State& state) {
  std::sort(_milliseconds.begin(), _milliseconds.end());
  state.counters["median_ms"] = Percentile(_milliseconds, 0.5);
  state.counters["p99_ms"] = Percentile(_milliseconds, 0.99);
  state.counters["max_ms"] = _milliseconds.empty() ? 0.0 : _milliseconds.back();
  if (_phaseFrames > 0) {
    const auto frames = static_cast<double>(_phaseFrames);
    state.counters["drift"] = static_cast<double>(_drifting) / frames;
    state.counters["fall"] = static_cast<double>(_falling) / frames;
    state.counters["sink"] = static_cast<double>(_sinking) / frames;
    state.counters["live"] = static_cast<double>(_drifting + _falling + _sinking) / frames;
  }
  // At least 1, so a run without iterations does not divide by zero.
  const auto iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["allocs/frame"] = static_cast<double>(_allocations) / iterations;
}

}  // namespace Bench
