// bench-deps: Ost::Bullet
// The debris workload of ShatterBench on plain Bullet, written the way a direct user of Bullet would, under the
// pairing rules the engine's collision filter applies: the yardstick for the game's whole frame. The same bodies
// (a static ground, the player's kinematic ball, the cubes), the same layout and the same life, frame for frame:
// a cube spawns as a sleeping dynamic body, drifts as a kinematic one from the next frame, falls as a dynamic one
// under gravity, leaves the collision world at its first ground contact and sinks at a constant speed (keeping its
// spin), integrated by hand, then waits in a pool outside the world. Blocks of 16 cubes break at the steady rate that
// holds the target alive. Kinematic and static bodies pair only with dynamic ones, as in the engine.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "DebrisBenchScene.h"
#include "support/AllocationCounter.h"
#include "support/FrameRecord.h"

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

// The engine's pairing as collision groups: a dynamic body meets everything, kinematic and static bodies meet only
// dynamic ones (neither pushes the other, and no game event listens to such pairs).
constexpr int DynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int StaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int KinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int DynamicMask = btBroadphaseProxy::AllFilter;
constexpr int StillMask = DynamicGroup;

enum class Life { Waiting, Spawned, Drifting, Falling, Sinking };

struct Cube {
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  Life life = Life::Waiting;
  float time = 0.0f;
  btVector3 origin;
  float sign = 1.0f;
};

// Offers every proxy whose bounds overlap `self`'s to the pair cache, which asks the filter: the pairs a body
// that just started to move should have with its still neighbours, which Bullet would otherwise make only once its
// bounds leave their margin.
class OfferNeighbours final : public btBroadphaseAabbCallback {
 public:
  OfferNeighbours(btOverlappingPairCache& cache, btBroadphaseProxy* self) : _cache(cache), _self(self) {}
  bool process(const btBroadphaseProxy* other) override {
    if (other != _self) {
      _cache.addOverlappingPair(_self, const_cast<btBroadphaseProxy*>(other));
    }
    return true;
  }

 private:
  btOverlappingPairCache& _cache;
  btBroadphaseProxy* _self;
};

struct PlainDebris {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape groundShape{{DebrisBench::GroundHalfX, DebrisBench::GroundHalfHeight, DebrisBench::GroundHalfZ}};
  btBoxShape cubeShape{btVector3(1, 1, 1) * (DebrisBench::CubeEdge * 0.5f)};
  btSphereShape playerShape{DebrisBench::PlayerRadius};
  btVector3 cubeInertia{0, 0, 0};
  btDefaultMotionState groundMotion{btTransform(btQuaternion::getIdentity(), {0, -DebrisBench::GroundHalfHeight, 0})};
  btRigidBody ground{0.0f, &groundMotion, &groundShape};
  btDefaultMotionState playerMotion{btTransform(btQuaternion::getIdentity(), {0, DebrisBench::PlayerY, 0})};
  btRigidBody player{0.0f, &playerMotion, &playerShape};
  std::vector<Cube> cubes;
  std::deque<Cube*> pool;
  std::vector<Cube*> landed;
  std::minstd_rand random{1};
  std::uniform_int_distribution<int> coin{0, 1};
  DebrisBench::BreakSchedule schedule;
  int live = 0;
  int nextBlock = 0;

  PlainDebris(int liveCubes, int poolCubes) : cubes(static_cast<std::size_t>(poolCubes)), schedule(liveCubes) {
    world.setGravity({0, DebrisBench::Gravity, 0});
    world.addRigidBody(&ground, StaticGroup, StillMask);
    player.setCollisionFlags((player.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    player.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&player, KinematicGroup, StillMask);
    cubeShape.calculateLocalInertia(1.0f, cubeInertia);
    for (Cube& c : cubes) {
      c.motion = std::make_unique<btDefaultMotionState>();
      c.body = std::make_unique<btRigidBody>(1.0f, c.motion.get(), &cubeShape, cubeInertia);
      c.body->setUserPointer(&c);
      pool.push_back(&c);
    }
    landed.reserve(cubes.size());
  }
  ~PlainDebris() {
    for (Cube& c : cubes) {
      if (c.body->isInWorld()) {
        world.removeRigidBody(c.body.get());
      }
    }
    world.removeRigidBody(&player);
    world.removeRigidBody(&ground);
  }
  PlainDebris(const PlainDebris&) = delete;
  PlainDebris& operator=(const PlainDebris&) = delete;

  static void Place(Cube& c, const btTransform& at) {
    c.motion->setWorldTransform(at);
    c.body->setWorldTransform(at);
    c.body->setInterpolationWorldTransform(at);
  }

  // A block breaks: its cubes join the world where they stand, dynamic, weightless and asleep, for one frame.
  void Spawn() {
    const DebrisBench::Point b = DebrisBench::BlockPosition(nextBlock++);
    for (int i = 0; i < DebrisBench::CubesPerBlock; ++i) {
      Cube& c = *pool.front();
      pool.pop_front();
      const DebrisBench::Point o = DebrisBench::CubeOffset(i);
      c.origin = {b.x + o.x, b.y + o.y, b.z + o.z};
      c.life = Life::Spawned;
      c.time = 0.0f;
      btRigidBody& body = *c.body;
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(1.0f, cubeInertia);
      body.updateInertiaTensor();
      body.setGravity({0, 0, 0});
      body.setLinearVelocity({0, 0, 0});
      body.setAngularVelocity({0, 0, 0});
      Place(c, btTransform(btQuaternion::getIdentity(), c.origin));
      world.addRigidBody(&body, DynamicGroup, DynamicMask);
      body.forceActivationState(ISLAND_SLEEPING);
      ++live;
    }
  }

  // Kinematic from now on: out and in again, so that the pairs the filter refuses now are dropped.
  void StartDrift(Cube& c) {
    btRigidBody& body = *c.body;
    world.removeRigidBody(&body);
    // A mass of 0 makes Bullet mark the body static too, and a static body is never moved: kinematic only.
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    body.updateInertiaTensor();
    body.setLinearVelocity({0, 0, 0});
    body.setAngularVelocity({0, 0, 0});
    body.forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&body, KinematicGroup, StillMask);
    c.origin = body.getWorldTransform().getOrigin();
    c.sign = coin(random) == 0 ? 1.0f : -1.0f;
    c.life = Life::Drifting;
    c.time = 0.0f;
  }

  // Dynamic from now on, switched in place: it keeps the pairs it has and gains those with its still neighbours.
  void StartFall(Cube& c) {
    btRigidBody& body = *c.body;
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(1.0f, cubeInertia);
    body.updateInertiaTensor();
    body.forceActivationState(ACTIVE_TAG);
    body.setGravity(world.getGravity());
    btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    proxy->m_collisionFilterGroup = DynamicGroup;
    proxy->m_collisionFilterMask = DynamicMask;
    OfferNeighbours offer(*broadphase.getOverlappingPairCache(), proxy);
    btVector3 min;
    btVector3 max;
    broadphase.getAabb(proxy, min, max);
    broadphase.aabbTest(min, max, offer);
    c.life = Life::Falling;
  }

  // Its first ground contact: out of the collision world, gliding down at the sinking speed.
  void StartSinking(Cube& c) {
    world.removeRigidBody(c.body.get());
    c.body->setLinearVelocity({0, DebrisBench::SinkSpeed, 0});
    c.life = Life::Sinking;
    c.time = 0.0f;
  }

  // The engine's frame order: the physics step and its contact events, the every-frame phase (a block breaks),
  // then the timed routines (drifts, sink timers).
  void Frame() {
    const float dt = DebrisBench::FixedDelta;
    // Sinking cubes move by hand with the velocities they have: the sinking speed, and the spin they kept from their
    // landing.
    for (Cube& c : cubes) {
      if (c.life == Life::Sinking) {
        btRigidBody& body = *c.body;
        body.integrateVelocities(dt);
        btTransform next;
        body.predictIntegratedTransform(dt, next);
        body.proceedToTransform(next);
      }
    }
    world.stepSimulation(dt, 0, dt);
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      const btCollisionObject* a = manifold->getBody0();
      const btCollisionObject* b = manifold->getBody1();
      const btCollisionObject* other = a == &ground ? b : (b == &ground ? a : nullptr);
      if (other == nullptr || manifold->getNumContacts() == 0) {
        continue;
      }
      auto* c = static_cast<Cube*>(other->getUserPointer());
      if (c != nullptr && c->life == Life::Falling) {
        c->life = Life::Sinking;
        landed.push_back(c);
      }
    }
    // After the walk: a body leaving the world takes its manifolds with it.
    for (Cube* c : landed) {
      StartSinking(*c);
    }
    landed.clear();
    for (int n = schedule.Next(); n > 0 && pool.size() >= DebrisBench::CubesPerBlock; --n) {
      Spawn();
    }
    for (Cube& c : cubes) {
      switch (c.life) {
        case Life::Spawned:
          if (c.time > 0.0f) {
            StartDrift(c);
            Drift(c, dt);
          } else {
            c.time = dt;  // the frame it spawned in
          }
          break;
        case Life::Drifting:
          Drift(c, dt);
          break;
        case Life::Sinking:
          c.time += dt;
          if (c.time >= DebrisBench::SinkSeconds) {
            c.life = Life::Waiting;
            pool.push_back(&c);
            --live;
          }
          break;
        default:
          break;
      }
    }
  }

  void Drift(Cube& c, float dt) {
    if (c.time >= DebrisBench::DriftSeconds) {
      StartFall(c);
      return;
    }
    c.time = std::min(c.time + dt, DebrisBench::DriftSeconds);
    const float f = c.time / DebrisBench::DriftSeconds;
    // Placed, not driven: as the engine's node moves do, the drift gives the body no velocity to push with.
    Place(c, btTransform(btQuaternion::getIdentity(),
                         c.origin + btVector3(0, 0, f * DebrisBench::DriftDistance * c.sign)));
  }

  void CountPhases(Bench::FrameRecord& record) const {
    int drifting = 0;
    int falling = 0;
    int sinking = 0;
    for (const Cube& c : cubes) {
      drifting += c.life == Life::Spawned || c.life == Life::Drifting ? 1 : 0;
      falling += c.life == Life::Falling ? 1 : 0;
      sinking += c.life == Life::Sinking ? 1 : 0;
    }
    record.AddPhases(drifting, falling, sinking);
  }
};

void BM_PlainBulletDebrisFrame(benchmark::State& state) {
  const int live = static_cast<int>(state.range(0));
  PlainDebris debris(live, DebrisBench::PoolSize(live));
  for (int i = 0; i < DebrisBench::WarmUpFrames; ++i) {
    debris.Frame();
  }
  Bench::FrameRecord record(DebrisBench::MeasuredFrames);
  for (auto _ : state) {
    const std::uint64_t before = Bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    debris.Frame();
    const auto end = std::chrono::steady_clock::now();
    record.AddAllocations(Bench::AllocationCount() - before);
    record.AddFrame(state, std::chrono::duration<double>(end - start).count());
    debris.CountPhases(record);
  }
  record.Report(state);
}
BENCHMARK(BM_PlainBulletDebrisFrame)->Apply(DebrisBench::AtEveryLiveCount);

}  // namespace

BENCHMARK_MAIN();
