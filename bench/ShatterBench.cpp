// bench-deps: game game_samples
// The shattering through the game's own components on the engine: the frame in which a teleport breaks a wall or a
// big block (from a pre-warmed pool), and whole frames (every phase, physics included) with a steady number of debris
// cubes living out their life. DebrisReferenceBench runs the same debris workload on plain Bullet.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <vector>

#include "DebrisBenchScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/TeleportSystem/Penetration/CreatePoolObjectsOnStart.h"
#include "game/TeleportSystem/Penetration/PenetrateAdjacentCubes.h"
#include "samples/ShatterScene.h"
#include "support/AllocationCounter.h"
#include "support/FrameRecord.h"

namespace {

using namespace Samples;

// One measured frame: its time goes to the benchmark's manual clock, its allocations into `allocations`.
void MeasuredTick(benchmark::State& state, Runtime& runtime, std::uint64_t& allocations) {
  const std::uint64_t before = Bench::AllocationCount();
  const auto start = std::chrono::steady_clock::now();
  runtime.Tick(Dt);
  const auto end = std::chrono::steady_clock::now();
  allocations += Bench::AllocationCount() - before;
  state.SetIterationTime(std::chrono::duration<double>(end - start).count());
}

DebrisTuning BenchTuning() {
  DebrisTuning t;
  t.levitationDuration = DebrisBench::DriftSeconds;
  t.minLevitationDistance = t.maxLevitationDistance = DebrisBench::DriftDistance;
  t.sinkingSpeed = {0.0f, DebrisBench::SinkSpeed, 0.0f};
  t.killTime = DebrisBench::SinkSeconds;
  t.maxCubeSize = Vec3::One() * DebrisBench::CubeEdge;
  return t;
}

// A lane with a pre-warmed debris pool and a player held still at its start.
struct BenchLane : ShatterScene {
  explicit BenchLane(int poolCubes) : ShatterScene(BenchTuning()) {
    Log::SetEcho(false);
    // The drift directions come from the runtime's generator: seeded here, each benchmark plays the same cube lives.
    runtime.random().Seed(1);
    Ground({0, 0, 0}, {2 * DebrisBench::GroundHalfX, 2 * DebrisBench::GroundHalfHeight, 2 * DebrisBench::GroundHalfZ});
    player->rb->SetKinematic(true);
    SceneObject& warmer = runtime.CreateObject("PoolWarmer");
    warmer.node().SetPosition({0, -50, 0});
    warmer.AddComponent<CreatePoolObjectsOnStart>().cubeAmount = poolCubes;
    Frames(2);
    // A first teleport over open ground gives the debris its drift direction.
    Teleport({0, 0.5f, 10});
    player->node().SetPosition({0, 0.5f, 0});
  }
  std::size_t waiting() const { return disintegration->cubePool()->waitingCount(); }
  // Sends every live cube back to the pool at once.
  void ReturnAll() {
    for (PoolableObject* cube : runtime.FindAllActive<PoolableObject>()) {
      cube->DestroyWithPooling();
    }
  }
};

// ---- The breaking frame -----------------------------------------------------------------------------------------

void BuildWall(BenchLane& s) {
  for (int x = -2; x <= 2; ++x) {
    SceneObject& block = s.Block("WallBlock", {1.2f * static_cast<float>(x), 0.5f, 5.0f}, {1.2f, 1, 1});
    auto& adjacent = block.AddComponent<PenetrateAdjacentCubes>();
    adjacent.adjacentCubeAmount = {2, 0};
    adjacent.cubeSize = 1.2f;
    adjacent.yPositionAddition = 1.0f;
    adjacent.cubeMask = LayerBits::Of(Layer::Obstacle);
  }
}

void BuildBigBlock(BenchLane& s) {
  s.Block("BigBlock", {0, 2.0f, 5.0f}, {4, 4, 2});
}

// Builds the obstacles, lets them start, then measures the frame in which the teleport breaks them.
template <class Build>
void BreakFrame(benchmark::State& state, int poolCubes, Build build) {
  BenchLane s(poolCubes);
  std::uint64_t allocations = 0;
  int cubes = 0;
  auto once = [&](bool measured) {
    build(s);
    s.Frames(1);
    s.teleport->pending = Vec3{0, 0.5f, 10};
    if (measured) {
      MeasuredTick(state, s.runtime, allocations);
    } else {
      s.Frames(1);
    }
    cubes = poolCubes - static_cast<int>(s.waiting());
    s.ReturnAll();
    s.player->node().SetPosition({0, 0.5f, 0});
    s.Frames(1);
  };
  // Until the pool has cycled once, the group nodes of the first breaks still hold waiting cubes.
  for (int i = 0; i < 3 * poolCubes / 50 + 5; ++i) {
    once(false);
  }
  for (auto _ : state) {
    once(true);
  }
  state.counters["cubes"] = benchmark::Counter(cubes);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_BreakWallFrame(benchmark::State& state) {
  BreakFrame(state, 400, BuildWall);
}
BENCHMARK(BM_BreakWallFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BreakBigBlockFrame(benchmark::State& state) {
  BreakFrame(state, 600, BuildBigBlock);
}
BENCHMARK(BM_BreakBigBlockFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- Steady debris ----------------------------------------------------------------------------------------------

// Breaks queued blocks in the every-frame phase, as a teleport does, on the schedule shared with the plain-Bullet run.
class BlockFeeder : public Behaviour {
 public:
  DebrisBench::BreakSchedule schedule{0};
  std::deque<SceneObject*> queue;
  int blocksBroken = 0;

 protected:
  void OnFrame() override {
    DisintegrateOnPenetration& disintegration = *DisintegrateOnPenetration::I;
    for (int n = schedule.Next();
         n > 0 && !queue.empty() && disintegration.cubePool()->waitingCount() >= DebrisBench::CubesPerBlock; --n) {
      _one[0] = queue.front();
      queue.pop_front();
      disintegration.Penetrate(_one);
      ++blocksBroken;
    }
  }

 private:
  std::vector<SceneObject*> _one{nullptr};
};

struct SteadyDebris : BenchLane {
  explicit SteadyDebris(int live) : BenchLane(DebrisBench::PoolSize(live)) {
    feeder = &runtime.CreateObject("Feeder").AddComponent<BlockFeeder>();
    feeder->schedule = DebrisBench::BreakSchedule(live);
  }
  // New blocks are made between frames: the game's levels are built before they are played.
  void TopUp() {
    while (feeder->queue.size() < DebrisBench::MaxBlocksPerFrame) {
      const DebrisBench::Point p = DebrisBench::BlockPosition(nextBlock++);
      SceneObject& block = runtime.CreateObject("Block");
      block.SetActive(false);
      block.node().SetLocal({p.x, p.y, p.z}, Quat::Identity(), {1, 1, 2});
      feeder->queue.push_back(&block);
    }
  }
  BlockFeeder* feeder = nullptr;
  int nextBlock = 0;
};

// Where the live cubes are in their life, by the parts of their state the life switches: a cube whose collider is
// off sinks, one under gravity falls, the others (spawned this frame, or drifting) drift. The cubes are found once,
// after the warm-up (the pool no longer grows), so that counting costs the benchmark little time outside its frames.
class PhaseCounter {
 public:
  explicit PhaseCounter(const Runtime& runtime) {
    for (SceneObject* root : runtime.rootObjects()) {
      Collect(root->node());
    }
  }
  void Count(Bench::FrameRecord& record) const {
    int drifting = 0;
    int falling = 0;
    int sinking = 0;
    for (const Cube& c : _cubes) {
      if (!c.object->activeInHierarchy()) {
        continue;
      }
      if (!c.collider->enabled()) {
        ++sinking;
      } else if (c.gravity->isGravityOn()) {
        ++falling;
      } else {
        ++drifting;
      }
    }
    record.AddPhases(drifting, falling, sinking);
  }

 private:
  struct Cube {
    const SceneObject* object;
    const BoxCollider* collider;
    const CustomGravity* gravity;
  };
  void Collect(SceneNode& node) {
    SceneObject& o = node.sceneObject();
    if (o.GetComponent<PoolableObject>() != nullptr) {
      _cubes.push_back({&o, o.GetComponent<BoxCollider>(), o.GetComponent<CustomGravity>()});
    }
    for (SceneNode* child : node.children()) {
      Collect(*child);
    }
  }
  std::vector<Cube> _cubes;
};

void BM_SteadyDebrisFrame(benchmark::State& state) {
  const int live = static_cast<int>(state.range(0));
  SteadyDebris s(live);
  for (int i = 0; i < DebrisBench::WarmUpFrames; ++i) {
    s.TopUp();
    s.Frames(1);
  }
  Bench::FrameRecord record(DebrisBench::MeasuredFrames);
  const PhaseCounter phases(s.runtime);
  const auto steps = s.runtime.stats().fixedSteps;
  for (auto _ : state) {
    s.TopUp();
    const std::uint64_t before = Bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    s.runtime.Tick(Dt);
    const auto end = std::chrono::steady_clock::now();
    record.AddAllocations(Bench::AllocationCount() - before);
    record.AddFrame(state, std::chrono::duration<double>(end - start).count());
    phases.Count(record);
  }
  record.Report(state);
  state.counters["steps/frame"] = benchmark::Counter(static_cast<double>(s.runtime.stats().fixedSteps - steps) /
                                                     static_cast<double>(state.iterations()));
}
// 1,000 frames: 20 seconds of play, several lives of every cube.
BENCHMARK(BM_SteadyDebrisFrame)->Apply(DebrisBench::AtEveryLiveCount);

}  // namespace

BENCHMARK_MAIN();
