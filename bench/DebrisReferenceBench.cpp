// bench-deps: Ost::Bullet
// The debris workload of ShatterBench on plain Bullet, written the way a direct user of Bullet would: the yardstick
// for the game's whole frame. Cubes drift as kinematic bodies, fall as dynamic ones under gravity, leave the
// collision world at their first ground contact and sink at a constant speed integrated by hand, then wait in a pool
// outside the world. One block of 16 cubes breaks in a frame whenever fewer than the target are alive.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "DebrisBenchScene.h"
#include "support/AllocationCounter.h"

namespace {

void* CountedBulletAlloc(std::size_t size) {
  return ::operator new(size);
}
void CountedBulletFree(void* p) {
  ::operator delete(p);
}
const bool g_countBullet = [] {
  btAlignedAllocSetCustom(CountedBulletAlloc, CountedBulletFree);
  return true;
}();

enum class Life { Waiting, Drifting, Falling, Sinking };

struct Cube {
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  Life life = Life::Waiting;
  float time = 0.0f;
  btVector3 origin;
  float sign = 1.0f;
};

struct PlainDebris {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape groundShape{{DebrisBench::GroundHalfX, DebrisBench::GroundHalfHeight, DebrisBench::GroundHalfZ}};
  btBoxShape cubeShape{btVector3(1, 1, 1) * (DebrisBench::CubeEdge * 0.5f)};
  btDefaultMotionState groundMotion{btTransform(btQuaternion::getIdentity(), {0, -DebrisBench::GroundHalfHeight, 0})};
  btRigidBody ground{0.0f, &groundMotion, &groundShape};
  std::vector<Cube> cubes;
  std::deque<Cube*> pool;
  int target;
  int live = 0;
  int nextBlock = 0;
  int spawned = 0;

  PlainDebris(int liveCubes, int poolCubes) : cubes(static_cast<std::size_t>(poolCubes)), target(liveCubes) {
    world.setGravity({0, DebrisBench::Gravity, 0});
    world.addRigidBody(&ground);
    btVector3 inertia;
    cubeShape.calculateLocalInertia(1.0f, inertia);
    for (Cube& c : cubes) {
      c.motion = std::make_unique<btDefaultMotionState>();
      c.body = std::make_unique<btRigidBody>(1.0f, c.motion.get(), &cubeShape, inertia);
      c.body->setUserPointer(&c);
      pool.push_back(&c);
    }
  }
  ~PlainDebris() {
    for (Cube& c : cubes) {
      if (c.body->isInWorld()) {
        world.removeRigidBody(c.body.get());
      }
    }
    world.removeRigidBody(&ground);
  }
  PlainDebris(const PlainDebris&) = delete;
  PlainDebris& operator=(const PlainDebris&) = delete;

  void Spawn() {
    const DebrisBench::Point b = DebrisBench::BlockPosition(nextBlock++);
    for (int i = 0; i < DebrisBench::CubesPerBlock; ++i) {
      Cube& c = *pool.front();
      pool.pop_front();
      const DebrisBench::Point o = DebrisBench::CubeOffset(i);
      c.origin = {b.x + o.x, b.y + o.y, b.z + o.z};
      c.sign = (spawned++ % 2 == 0) ? 1.0f : -1.0f;
      c.life = Life::Drifting;
      c.time = 0.0f;
      btRigidBody& body = *c.body;
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0.0f, btVector3(0, 0, 0));
      body.setLinearVelocity({0, 0, 0});
      body.setAngularVelocity({0, 0, 0});
      const btTransform at(btQuaternion::getIdentity(), c.origin);
      body.setWorldTransform(at);
      body.setInterpolationWorldTransform(at);
      c.motion->setWorldTransform(at);
      body.setActivationState(DISABLE_DEACTIVATION);
      // Explicit groups: added as a kinematic body, it would otherwise stay in the static group once it turns
      // dynamic, and fall through the ground.
      world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      ++live;
    }
  }

  void Frame() {
    const float dt = DebrisBench::FixedDelta;
    if (live < target) {
      Spawn();
    }
    for (Cube& c : cubes) {
      switch (c.life) {
        case Life::Drifting: {
          c.time = std::min(c.time + dt, DebrisBench::DriftSeconds);
          const float f = c.time / DebrisBench::DriftSeconds;
          // Placed, not driven: as the engine's node moves do, the drift gives the body no velocity to push with.
          const btTransform at(btQuaternion::getIdentity(),
                               c.origin + btVector3(0, 0, f * DebrisBench::DriftDistance * c.sign));
          c.motion->setWorldTransform(at);
          c.body->setWorldTransform(at);
          c.body->setInterpolationWorldTransform(at);
          if (c.time >= DebrisBench::DriftSeconds) {
            // Bullet sorts bodies into static and moving ones when they are added: a kinematic body turning
            // dynamic goes out and back in.
            btRigidBody& body = *c.body;
            world.removeRigidBody(&body);
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            btVector3 inertia;
            cubeShape.calculateLocalInertia(1.0f, inertia);
            body.setMassProps(1.0f, inertia);
            body.updateInertiaTensor();
            body.forceActivationState(ACTIVE_TAG);
            world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            body.setGravity(world.getGravity());
            c.life = Life::Falling;
          }
          break;
        }
        case Life::Sinking: {
          c.time += dt;
          btTransform t = c.body->getWorldTransform();
          t.setOrigin(t.getOrigin() + btVector3(0, DebrisBench::SinkSpeed * dt, 0));
          c.body->setWorldTransform(t);
          if (c.time >= DebrisBench::SinkSeconds) {
            c.life = Life::Waiting;
            pool.push_back(&c);
            --live;
          }
          break;
        }
        default:
          break;
      }
    }
    world.stepSimulation(dt, 0, dt);
    // First ground contact: out of the collision world, sinking from now on.
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      const btCollisionObject* a = manifold->getBody0();
      const btCollisionObject* b = manifold->getBody1();
      const btCollisionObject* other = a == &ground ? b : (b == &ground ? a : nullptr);
      if (other == nullptr) {
        continue;
      }
      auto* c = static_cast<Cube*>(other->getUserPointer());
      if (manifold->getNumContacts() > 0 && c->life == Life::Falling) {
        c->life = Life::Sinking;
        c->time = 0.0f;
      }
    }
    for (Cube& c : cubes) {
      if (c.life == Life::Sinking && c.body->isInWorld()) {
        world.removeRigidBody(c.body.get());
      }
    }
  }
};

void BM_PlainBulletDebrisStep(benchmark::State& state) {
  const int live = static_cast<int>(state.range(0));
  PlainDebris debris(live, DebrisBench::PoolSize(live));
  for (int i = 0; i < DebrisBench::WarmUpFrames; ++i) {
    debris.Frame();
  }
  const std::uint64_t before = Bench::AllocationCount();
  long liveSum = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    debris.Frame();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    liveSum += debris.live;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["live"] = benchmark::Counter(static_cast<double>(liveSum) / iterations);
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) / iterations);
  int drifting = 0;
  int falling = 0;
  int sinking = 0;
  for (const Cube& c : debris.cubes) {
    drifting += c.life == Life::Drifting ? 1 : 0;
    falling += c.life == Life::Falling ? 1 : 0;
    sinking += c.life == Life::Sinking ? 1 : 0;
  }
  state.counters["drifting"] = benchmark::Counter(drifting);
  state.counters["falling"] = benchmark::Counter(falling);
  state.counters["sinking"] = benchmark::Counter(sinking);
}
BENCHMARK(BM_PlainBulletDebrisStep)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
