#pragma once

// The debris workload shared by the game's benchmark (ShatterBench: the real components, whole frames) and its
// plain-Bullet yardstick (DebrisReferenceBench): blocks break into cubes that drift (kinematic), fall (dynamic), touch
// the ground, sink (out of the collision world, constant velocity) and return to a pool, so that a steady number of
// cubes is alive. Plain numbers only: it is included by code that knows nothing of the engine.
#include <benchmark/benchmark.h>

namespace DebrisBench {

inline constexpr float FixedDelta = 0.02f;
inline constexpr float Gravity = -9.81f;

// A block of 1 x 1 x 2 units breaks into 2 x 2 x 4 cubes of edge 0.5.
inline constexpr float CubeEdge = 0.5f;
inline constexpr int CubesPerBlock = 16;
inline constexpr float BlockHeight = 2.0f;

inline constexpr float DriftSeconds = 0.5f;
inline constexpr float DriftDistance = 1.0f;
inline constexpr float SinkSpeed = -0.5f;
inline constexpr float SinkSeconds = 2.0f;

// Blocks break at a steady rate chosen to hold `live` cubes alive: a cube lives about LifeFrames frames (one frame
// spawned, the drift, a fall of half a second or more, two seconds sinking). Breaking whenever fewer than the target
// are alive would make waves instead: a burst of breaks fills the target, the whole burst dies at once three seconds
// later, and so on, so that frames alternate between crowded and empty.
inline constexpr double LifeFrames = 158.0;
class BreakSchedule {
 public:
  explicit BreakSchedule(int live) : _perFrame(live / (CubesPerBlock * LifeFrames)) {}
  // The number of blocks to break in this frame.
  int Next() {
    _due += _perFrame;
    const int n = static_cast<int>(_due);
    _due -= n;
    return n;
  }

 private:
  double _perFrame;
  double _due = 0.0;
};
// The most blocks the schedule breaks in one frame at the largest live count.
inline constexpr int MaxBlocksPerFrame = 3;

// Enough cubes that the pool never has to grow while the live count is held.
inline int PoolSize(int live) {
  return live + live / 3 + 64;
}
// The live counts both benchmarks are run at, and the frames measured at each.
inline constexpr int LiveCounts[] = {500, 2000, 5000};
inline constexpr int MeasuredFrames = 1000;
// Runs a whole-frame benchmark at every live count, on the manual clock (the frame alone is timed).
inline void AtEveryLiveCount(benchmark::internal::Benchmark* b) {
  for (const int live : LiveCounts) {
    b->Arg(live);
  }
  b->Iterations(MeasuredFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
}
// Frames run before measuring: every pooled cube has lived at least once and the live count is steady.
inline constexpr int WarmUpFrames = 500;

// The player stands still at the start of the lane, a kinematic ball that falling cubes may hit.
inline constexpr float PlayerRadius = 0.5f;
inline constexpr float PlayerY = 0.5f;

inline constexpr float GroundHalfX = 30.0f;
inline constexpr float GroundHalfZ = 60.0f;
inline constexpr float GroundHalfHeight = 0.5f;

struct Point {
  float x, y, z;
};
// Blocks are spread over the ground in a fixed pattern, so both benchmarks break the same blocks in the same order.
inline Point BlockPosition(int k) {
  return {static_cast<float>((k * 7) % 40) - 19.5f, BlockHeight, static_cast<float>((k * 13) % 100) - 49.5f};
}
// The centre of cube `c` (0..15) of a block, relative to the block's centre: x outermost, z innermost.
inline Point CubeOffset(int c) {
  const int i = c / 8;
  const int j = (c / 4) % 2;
  const int k = c % 4;
  return {-0.25f + CubeEdge * static_cast<float>(i), -0.25f + CubeEdge * static_cast<float>(j),
          -0.75f + CubeEdge * static_cast<float>(k)};
}

}  // namespace DebrisBench
