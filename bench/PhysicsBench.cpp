// bench-deps: engine_physics Ost::Bullet
// The physics workloads through the engine's layer (components, runtime, world), to hold against the same workloads
// on plain Bullet in PhysicsReferenceBench. Bullet's own allocations go through the layer's pooled allocator, which
// takes its blocks with operator new, so the allocation counter sees everything.
#include <benchmark/benchmark.h>

#include <vector>

#include "PhysicsBenchScene.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "support/AllocationCounter.h"
#include "support/AllocationScope.h"

namespace {

using Bench::AllocationScope;

using namespace Engine;

Vec3 ToVec(BenchScene::Point p) {
  return {p.x, p.y, p.z};
}

// The world is declared after the runtime it refers to, so it is built later and destroyed
// earlier. The sliding pointers own nothing; they point at components of objects the runtime
// created.
struct BoxField {
  Runtime runtime;
  PhysicsWorld world{runtime};
  std::vector<RigidBody*> sliding;
  int steps = 0;

  explicit BoxField(int count) {
    // The same delta is later passed to Tick, to make a whole frame carry one fixed step.
    runtime.clock().SetFixedDeltaTime(BenchScene::FixedDelta);
    const float half = BenchScene::GroundHalfExtent(count);
    SceneObject& ground = runtime.CreateObject("Ground");
    // Lowered by its half height, which puts the top of the ground at y = 0.
    ground.node().SetPosition({0, -BenchScene::GroundHalfHeight, 0});
    // SetSize takes full edge lengths, so the scene's half extents are doubled here and for the
    // boxes below.
    ground.AddComponent<BoxCollider>().SetSize({2 * half, 2 * BenchScene::GroundHalfHeight, 2 * half});
    for (int i = 0; i < count; ++i) {
      SceneObject& box = runtime.CreateObject("Box");
      box.node().SetPosition(ToVec(BenchScene::BoxPosition(count, i)));
      auto& body = box.AddComponent<RigidBody>();
      body.SetMass(BenchScene::BoxMass);
      box.AddComponent<BoxCollider>().SetSize(Vec3::One() * (2 * BenchScene::BoxHalf));
      if (BenchScene::IsSliding(count, i)) {
        sliding.push_back(&body);
      }
    }
  }

  // One fixed step of the game: push the sliding boxes, step (through the runtime's frame, or the world alone), run
  // the ground check.
  int Step(int count, bool wholeFrame) {
    // The counter runs on from the warm-up into the measured steps, so the push pattern continues
    // without a restart.
    const float push = BenchScene::SlidePush(steps++);
    for (RigidBody* body : sliding) {
      // Multiplying by the mass makes the push an acceleration: a push of 3 speeds a box up by 3
      // units per second squared, whatever its mass.
      body->AddForce({push * BenchScene::BoxMass, 0, 0});
    }
    if (wholeFrame) {
      runtime.Tick(BenchScene::FixedDelta);
    } else {
      // Steps the world directly, leaving out the rest of the runtime's frame; the difference
      // between the two benchmarks is what that frame adds.
      world.AfterFixedStep(BenchScene::FixedDelta);
    }
    // Each ray adds 1 if it hits anything on any layer. The sum is returned so that the caller can
    // keep the raycasts from being optimised away.
    int grounded = 0;
    for (int r = 0; r < BenchScene::GroundRays; ++r) {
      grounded += world.Raycast(ToVec(BenchScene::GroundRayOrigin(count, r)), Vec3::Down(), BenchScene::GroundRayLength,
                                LayerBits::All())
                      ? 1
                      : 0;
    }
    return grounded;
  }
};

// Shared body of the two box benchmarks. The box count comes from the benchmark argument, and the
// warm-up steps run before the allocation scope opens.
void BoxesStep(benchmark::State& state, bool wholeFrame) {
  const int count = static_cast<int>(state.range(0));
  BoxField field(count);
  for (int i = 0; i < BenchScene::WarmUpSteps; ++i) {
    field.Step(count, wholeFrame);
  }
  {
    AllocationScope allocations(state);
    for (auto _ : state) {
      benchmark::DoNotOptimize(field.Step(count, wholeFrame));
    }
  }
  // Counted once after the timed loop, so it costs the measurement nothing. It shows how many
  // bodies were still moving at the end, which matters when comparing times, since sleeping bodies
  // are cheaper to step. The ground has no RigidBody and is not counted.
  int awake = 0;
  for (RigidBody* body : field.runtime.FindAllActive<RigidBody>()) {
    awake += body->IsSleeping() ? 0 : 1;
  }
  state.counters["awake"] = benchmark::Counter(awake);
}

void BM_EngineBoxesStep(benchmark::State& state) {
  BoxesStep(state, false);
}
BENCHMARK(BM_EngineBoxesStep)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_EngineBoxesFrame(benchmark::State& state) {
  BoxesStep(state, true);
}
BENCHMARK(BM_EngineBoxesFrame)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Casts rays through a field of trigger boxes and collects every hit, with no stepping in between,
// so each iteration queries the same unmoving field.
void BM_EngineRaycastAllTriggers(benchmark::State& state) {
  Runtime runtime;
  PhysicsWorld world(runtime);
  for (int i = 0; i < BenchScene::FieldBoxes; ++i) {
    SceneObject& box = runtime.CreateObject("Trigger");
    box.node().SetPosition(ToVec(BenchScene::FieldBoxPosition(i)));
    auto& collider = box.AddComponent<BoxCollider>();
    collider.SetSize(Vec3::One() * (2 * BenchScene::FieldBoxHalf));
    collider.SetTrigger(true);
  }
  // One buffer serves all the rays, with room for 64 hits reserved up front so that growing it
  // does not show up as allocations in the loop.
  std::vector<RaycastHit> hits;
  hits.reserve(64);
  world.SyncTransforms();  // the boxes join the world before the clock starts
  int total = 0;
  {
    AllocationScope allocations(state);
    for (auto _ : state) {
      for (int r = 0; r < BenchScene::FieldRays; ++r) {
        total += world.RaycastAll(ToVec(BenchScene::FieldRayOrigin(r)), Vec3::Forward(), BenchScene::FieldRayLength,
                                  LayerBits::All(), hits);
      }
    }
  }
  // Average hits per ray over the whole run: 600 hits from 2 iterations of 100 rays would give 3.
  // A changed value means the rays met a different field, so the times no longer compare.
  state.counters["hits/ray"] =
      benchmark::Counter(static_cast<double>(total) / static_cast<double>(state.iterations() * BenchScene::FieldRays));
}
BENCHMARK(BM_EngineRaycastAllTriggers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
