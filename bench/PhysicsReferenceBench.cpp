// bench-deps: Ost::Bullet
// The physics workloads on plain Bullet, written the way a direct user of Bullet would: the yardstick for the engine's
// physics layer (PhysicsBench). Bullet allocates through btAlignedAlloc, which is plain malloc and invisible to the
// allocation counter; the counter is made to see it by routing Bullet's allocations through operator new.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <new>
#include <vector>

#include "PhysicsBenchScene.h"
#include "support/AllocationCounter.h"
#include "support/AllocationScope.h"

namespace {

using Bench::AllocationScope;

// Two workloads run directly on Bullet, with their scenes taken from the shared BenchScene
// numbers. PlainWorld owns the Bullet objects for both. BoxField fills one with a ground and a
// grid of boxes, and its Step pushes, simulates and casts the ground rays; the other benchmark
// casts long rays through static trigger boxes and never steps the world. Building and warm-up
// happen before an AllocationScope opens around the timed loop.
void* CountedBulletAlloc(std::size_t size) {
  return ::operator new(size);
}
// Must stay the counterpart of the allocation function: a block obtained from operator new may
// only go back through operator delete.
void CountedBulletFree(void* p) {
  ::operator delete(p);
}
// Before main, so that no Bullet block is ever allocated by one allocator and freed by the other.
const bool g_countBullet = [] {
  btAlignedAllocSetCustom(CountedBulletAlloc, CountedBulletFree);
  return true;
}();

btVector3 ToBt(BenchScene::Point p) {
  return {p.x, p.y, p.z};
}

struct PlainWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Holds pointers to the four members above, so they must be declared first: they are then built
  // before the world and destroyed after it.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> motionStates;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  PlainWorld() { world.setGravity({0, BenchScene::Gravity, 0}); }
  ~PlainWorld() {
    // The owning vectors are destroyed before the world, whose own destructor still walks its
    // registered objects, so each one is taken out while it is alive.
    for (auto& o : objects) {
      world.removeCollisionObject(o.get());
    }
  }
  PlainWorld(const PlainWorld&) = delete;
  PlainWorld& operator=(const PlainWorld&) = delete;

  btRigidBody& AddBody(btCollisionShape& shape, float mass, btVector3 position) {
    btVector3 inertia(0, 0, 0);
    // Zero mass makes a body static in Bullet, and its inertia stays zero.
    if (mass > 0) {
      shape.calculateLocalInertia(mass, inertia);
    }
    // The body reads its start position from the motion state and keeps a raw pointer to it; the
    // unique_ptr keeps that address stable when the vector grows.
    motionStates.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), position)));
    auto body = std::make_unique<btRigidBody>(mass, motionStates.back().get(), &shape, inertia);
    btRigidBody& ref = *body;
    world.addRigidBody(&ref);
    objects.push_back(std::move(body));
    return ref;
  }
};

struct BoxField {
  PlainWorld plain;
  std::vector<btRigidBody*> sliding;
  int steps = 0;

  // For 500 boxes the grid is 23 wide and the ground reaches 23 * 0.6 / 2 + 5 = 11.9 from the
  // centre; 11 full even rows give 253 sliding boxes.
  explicit BoxField(int count) {
    const float half = BenchScene::GroundHalfExtent(count);
    plain.shapes.push_back(std::make_unique<btBoxShape>(btVector3(half, BenchScene::GroundHalfHeight, half)));
    // The centre lies half a height down, so the top is at y = 0, where the boxes' undersides
    // start.
    plain.AddBody(*plain.shapes.back(), 0.0f, {0, -BenchScene::GroundHalfHeight, 0});
    plain.shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 1, 1) * BenchScene::BoxHalf));
    btCollisionShape& box = *plain.shapes.back();
    for (int i = 0; i < count; ++i) {
      btRigidBody& body = plain.AddBody(box, BenchScene::BoxMass, ToBt(BenchScene::BoxPosition(count, i)));
      if (BenchScene::IsSliding(count, i)) {
        sliding.push_back(&body);
      }
    }
  }

  // One fixed step of the game: push the sliding boxes, step, run the ground check.
  int Step(int count) {
    // The counter runs on from the warm-up: 200 steps are four full 50-step cycles, so measuring
    // starts with a push along +x.
    const float push = BenchScene::SlidePush(steps++);
    for (btRigidBody* body : sliding) {
      body->activate();  // Bullet ignores forces on a sleeping body
      body->applyCentralForce({push * BenchScene::BoxMass, 0, 0});
    }
    // With zero substeps allowed, Bullet takes exactly one step of the given length instead of
    // accumulating time.
    plain.world.stepSimulation(BenchScene::FixedDelta, 0, BenchScene::FixedDelta);
    int grounded = 0;
    for (int r = 0; r < BenchScene::GroundRays; ++r) {
      const btVector3 from = ToBt(BenchScene::GroundRayOrigin(count, r));
      // From y = 0.1 the ray ends at -0.015, just below the ground's top.
      const btVector3 to = from - btVector3(0, BenchScene::GroundRayLength, 0);
      btCollisionWorld::ClosestRayResultCallback hit(from, to);
      plain.world.rayTest(from, to, hit);
      grounded += hit.hasHit() ? 1 : 0;
    }
    return grounded;
  }
};

void BM_PlainBulletBoxesStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BoxField field(count);
  for (int i = 0; i < BenchScene::WarmUpSteps; ++i) {
    field.Step(count);
  }
  {
    AllocationScope allocations(state);
    for (auto _ : state) {
      benchmark::DoNotOptimize(field.Step(count));
    }
  }
  // Counted once, after the last step. The ground is left out, as Bullet marks a static body as
  // sleeping when it is added.
  int awake = 0;
  for (int i = 0; i < field.plain.world.getNumCollisionObjects(); ++i) {
    awake += field.plain.world.getCollisionObjectArray()[i]->isActive() ? 1 : 0;
  }
  state.counters["awake"] = benchmark::Counter(awake);
}
BENCHMARK(BM_PlainBulletBoxesStep)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PlainBulletRaycastAllTriggers(benchmark::State& state) {
  PlainWorld plain;
  plain.shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 1, 1) * BenchScene::FieldBoxHalf));
  for (int i = 0; i < BenchScene::FieldBoxes; ++i) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(plain.shapes.back().get());
    // Set before the object is added, because Bullet computes the broadphase bounds from the
    // transform at that moment.
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(BenchScene::FieldBoxPosition(i))));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    plain.world.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    plain.objects.push_back(std::move(object));
  }
  plain.world.updateAabbs();
  int hits = 0;
  {
    AllocationScope allocations(state);
    for (auto _ : state) {
      for (int r = 0; r < BenchScene::FieldRays; ++r) {
        const btVector3 from = ToBt(BenchScene::FieldRayOrigin(r));
        // The ray runs from z = -1 to 19, ending inside the last row's box after crossing its
        // front face at 18.6.
        const btVector3 to = from + btVector3(0, 0, BenchScene::FieldRayLength);
        // A fresh callback for each ray starts with empty result arrays, so their growth is part
        // of the measured cost.
        btCollisionWorld::AllHitsRayResultCallback all(from, to);
        plain.world.rayTest(from, to, all);
        hits += all.m_collisionObjects.size();
      }
    }
  }
  // Gaps between columns lower the average: boxes cover 8 of the 9.8 units of width, so about 20 *
  // 8 / 9.8 = 16.3 hits are expected.
  state.counters["hits/ray"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations() * BenchScene::FieldRays));
}
BENCHMARK(BM_PlainBulletRaycastAllTriggers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
