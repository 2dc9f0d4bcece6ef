#pragma once

// The debris workload shared by the game's benchmark (ShatterBench: the real components, whole frames) and its
// plain-Bullet yardstick (DebrisReferenceBench): blocks break into cubes that drift (kinematic), fall (dynamic), touch
// the ground, sink (out of the collision world, constant velocity) and return to a pool, so that a steady number of
// cubes is alive. Plain numbers only: it is included by code that knows nothing of the engine.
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

// Enough cubes that the pool never has to grow while the live count is held.
inline int PoolSize(int live) {
  return live + live / 3 + 64;
}
// Frames run before measuring: every pooled cube has lived at least once and the live count is steady.
inline constexpr int WarmUpFrames = 500;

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
