/*
 * Checks two ways of reusing objects made from a template: a pool that gets its copies back
 * through DestroyWithPooling and hands them out again, and a ring of fixed size that takes back
 * its oldest copy without being told. The fixture builds one template carrying the poolable
 * component and a probe, and the probe reports through a global event list that is cleared before
 * each test. Tests compare object addresses to tell a reused copy from a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "game/ObjectPooling/LifetimePool.h"
#include "game/ObjectPooling/NonLifetimePool.h"
#include "game/ObjectPooling/PoolableObject.h"

namespace {

using namespace Ostwick::ObjectPooling;
using Engine::Quat;
using Engine::Vec3;

std::vector<std::string> g_events;

// Records its on-enable calls and whether it was active when the pool told it it was being returned.
class Probe : public Engine::Behaviour {
 public:
  int enables = 0;
  // The active state is read while the event is being raised, so the recorded text shows whether
  // the pool had switched the object off by then.
  void OnReturned() {
    g_events.push_back(std::string("returned:") + (sceneObject().activeSelf() ? "active" : "inactive"));
  }

 protected:
  void OnEnable() override { ++enables; }
  // Subscribing at the start rather than on enable keeps one subscription per copy, although a
  // copy is enabled again by later spawns. A test that expects the event ticks the runtime before
  // it returns the copy.
  void OnStart() override { GetPoolable().OnDestroyWithPooling.Subscribe<&Probe::OnReturned>(this); }

 private:
  PoolableObject& GetPoolable() { return *sceneObject().GetComponent<PoolableObject>(); }
};

class PoolTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime;
  // The two references below point into this template and are bound in declaration order, so it
  // has to stay above them, as the runtime has to stay above the level node.
  Engine::ObjectTemplate tpl{"Cube"};
  PoolableObject& poolable = tpl.root().AddComponent<PoolableObject>();
  Probe& probe = tpl.root().AddComponent<Probe>();
  Engine::SceneNode& level = runtime.CreateObject("Level").node();

  void SetUp() override { g_events.clear(); }
};

TEST_F(PoolTest, ReturnedCopiesAreHandedOutOldestFirstAtTheirNewPlace) {
  auto pool = LifetimePool::CreatePool(poolable);
  Engine::SceneObject& a = pool->Instantiate({1, 0, 0}, nullptr);
  Engine::SceneObject& b = pool->Instantiate({2, 0, 0}, nullptr);
  Engine::SceneObject& c = pool->Instantiate({3, 0, 0}, nullptr);
  // The fourth root is the fixture's own Level object.
  EXPECT_EQ(runtime.rootObjects().size(), 4u) << "three new copies";
  // Returned in the order a, b, c, which is the order in which the loop below expects them back.
  for (Engine::SceneObject* o : {&a, &b, &c}) {
    o->GetComponent<PoolableObject>()->DestroyWithPooling();
  }
  EXPECT_EQ(pool->waitingCount(), 3u);
  const Vec3 places[] = {{0, 0, 5}, {0, 0, 6}, {0, 0, 7}};
  Engine::SceneObject* expected[] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    Engine::SceneObject& o = pool->Instantiate(places[i], Quat::Euler(0, 90, 0), {2, 2, 2}, &level);
    EXPECT_EQ(&o, expected[i]);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(o.node().parent(), &level);
    EXPECT_FLOAT_EQ(o.node().position().z, places[i].z);
    EXPECT_FLOAT_EQ(o.node().localScale().x, 2.0f);
    // A turn of 90 degrees about y takes forward from +z to +x, so its x component becomes 1, up
    // to rounding.
    EXPECT_NEAR(o.node().forward().x, 1.0f, 1e-5f);
  }
  // The reused copies now hang under Level, which leaves Level as the single root. A new copy
  // would have failed the address check above.
  EXPECT_EQ(runtime.rootObjects().size(), 1u);
}

TEST_F(PoolTest, EverySpawnRunsOnEnableAndReturnRaisesWhileInactive) {
  auto pool = LifetimePool::CreatePool(poolable);
  Engine::SceneObject& o = pool->Instantiate(nullptr);
  auto* p = o.GetComponent<Probe>();
  EXPECT_EQ(p->enables, 2) << "made (enable), then restarted by the spawn (enable again)";
  runtime.Tick(0.02f);
  o.GetComponent<PoolableObject>()->DestroyWithPooling();
  EXPECT_EQ(g_events, (std::vector<std::string>{"returned:inactive"}));
  pool->Instantiate(nullptr);
  EXPECT_EQ(p->enables, 3) << "a waiting copy is already inactive: the restart enables it once";
}

// The second return must not add a second entry. With one entry, the first spawn empties the queue
// and the next has to make a new object; with two, both spawns would give out the same copy.
TEST_F(PoolTest, ReturningTwiceQueuesOnce) {
  auto pool = LifetimePool::CreatePool(poolable);
  auto* copy = pool->Instantiate(nullptr).GetComponent<PoolableObject>();
  copy->DestroyWithPooling();
  copy->DestroyWithPooling();
  EXPECT_EQ(pool->waitingCount(), 1u);
  EXPECT_EQ(&pool->Instantiate(nullptr), &copy->sceneObject());
  EXPECT_NE(&pool->Instantiate(nullptr), &copy->sceneObject()) << "the same object is never handed out twice";
}

TEST_F(PoolTest, WithoutAPoolTheObjectIsDestroyedAndNothingIsRaised) {
  // Made straight from the template, so no pool stands behind the object and DestroyWithPooling
  // has to destroy it.
  Engine::SceneObject& placed = runtime.Instantiate(tpl);
  Engine::Ref<Engine::SceneObject> handle(placed);
  // Gives the probe its start, and so its subscription, first. An empty event list then means that
  // nothing was raised, not that nobody listened.
  runtime.Tick(0.02f);
  placed.GetComponent<PoolableObject>()->DestroyWithPooling();
  // The object is switched off at once, but the handle is checked for being empty after another
  // tick.
  EXPECT_FALSE(placed.activeSelf());
  runtime.Tick(0.02f);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(PoolTest, RingReusesTheOldestCopyOnceFull) {
  auto ring = NonLifetimePool::CreatePool(tpl.root(), 20);
  std::vector<Engine::SceneObject*> copies;
  for (int i = 0; i < 20; ++i) {
    copies.push_back(&ring->Instantiate({0, 0, static_cast<float>(i)}, nullptr));
  }
  // The 21st spawn from a ring of 20. No copy was returned, yet the first one is moved to the new
  // place and the count stays at 20.
  Engine::SceneObject& again = ring->Instantiate({9, 9, 9}, nullptr);
  EXPECT_EQ(&again, copies.front());
  EXPECT_EQ(ring->copyCount(), 20u);
  EXPECT_FLOAT_EQ(again.node().position().x, 9.0f);
  // A requested size of 0 is raised to 1, so the ring has a copy to hand out.
  EXPECT_EQ(NonLifetimePool::CreatePool(tpl.root(), 0)->size(), 1);
}

TEST_F(PoolTest, ShortFormsFillInOriginIdentityAndUnitScale) {
  auto pool = LifetimePool::CreatePool(poolable);
  // In this short form the second vector is the scale, not a rotation, which is why the rotation
  // is expected to be the identity.
  Engine::SceneObject& o = pool->Instantiate(Vec3{1, 2, 3}, Vec3{4, 4, 4}, &level);
  EXPECT_TRUE(o.node().rotation() == Quat::Identity());
  EXPECT_FLOAT_EQ(o.node().localScale().y, 4.0f);
  Engine::SceneObject& origin = pool->Instantiate(&level);
  EXPECT_FLOAT_EQ(origin.node().position().z, 0.0f);
  EXPECT_FLOAT_EQ(origin.node().localScale().z, 1.0f);
}

}  // namespace
