/*
 * Checks how physics objects behave when the world is missing, goes first, or loses one of the
 * objects in a contact pair, and what a copy of a physics object keeps. Two tests build a Runtime
 * by hand, so that they decide when or whether a world exists. The others use PhysicsScene, which
 * holds runtime and world together and collects the events compared here.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PhysicsScene.h"
#include "engine/core/Log.h"

namespace PhysicsTest {
namespace {

TEST(WorldLifecycle, ComponentsOutliveTheirWorldQuietly) {
  Runtime runtime;
  auto world = std::make_unique<PhysicsWorld>(runtime);
  EXPECT_EQ(PhysicsWorld::Find(runtime), world.get());
  SceneObject& box = runtime.CreateObject("Box");
  box.AddComponent<RigidBody>();
  box.AddComponent<BoxCollider>();
  runtime.Tick(Dt);
  // The box belongs to the runtime and so outlives the world; ticking, deactivating and destroying
  // it below must all work with no world to be found.
  world.reset();
  EXPECT_EQ(PhysicsWorld::Find(runtime), nullptr);
  EXPECT_EQ(ColliderOf(box).attachedRigidBody(), nullptr);
  const Vec3 p = box.node().position();
  runtime.Tick(Dt);  // no hook any more: nothing moves, nothing breaks
  EXPECT_EQ(box.node().position(), p);
  box.SetActive(false);
  runtime.Destroy(box);
  runtime.Tick(Dt);
}

TEST(WorldLifecycle, AColliderWithoutAWorldSaysSoOnce) {
  LogRecorder log;
  Runtime runtime;
  SceneObject& box = runtime.CreateObject("Crate");
  auto& collider = box.AddComponent<BoxCollider>();
  // Switching the collider off and on gives it a second occasion to complain, so a count of 1
  // shows that the message is not repeated.
  collider.SetEnabled(false);
  collider.SetEnabled(true);
  EXPECT_EQ(log.Count("'Crate' has a BoxCollider but its scene has no PhysicsWorld"), 1);
  EXPECT_THROW(PhysicsWorld::Of(runtime), Error);
}

TEST(WorldLifecycle, ADestroyedPartnerLeavesNoOpenPairAndIsNotNamed) {
  PhysicsScene s;
  SceneObject& zone = s.Box("Zone", {0, 0, 0}, {4, 4, 4}, false);
  ColliderOf(zone).SetTrigger(true);
  s.Listen(zone);
  SceneObject& ball = s.Sphere("Ball", {0, 0, 0});
  BodyOf(ball).SetUseGravity(false);
  s.Steps(1);
  ASSERT_EQ(s.events, (std::vector<std::string>{"Zone overlap+ Ball"}));
  s.runtime.Destroy(ball);
  // Two more steps add no event for the ball that is gone: the list keeps its single overlap
  // entry.
  s.Steps(2);
  EXPECT_EQ(s.events.size(), 1u);
  EXPECT_EQ(s.world.stats().openPairs, 0);
  EXPECT_EQ(s.world.stats().bodies, 0);
}

TEST(WorldLifecycle, ARuntimeHasOneWorld) {
  PhysicsScene s;
  EXPECT_THROW(PhysicsWorld(s.runtime), Error);
  EXPECT_EQ(PhysicsWorld::Find(s.runtime), &s.world);
}

TEST(WorldLifecycle, ACopiedTemplateKeepsItsPhysicsFields) {
  PhysicsScene s;
  SceneObject& original = s.Box("Crate", {0, 5, 0}, {2, 1, 1});
  BodyOf(original).SetMass(3);
  BodyOf(original).SetDrag(0.5f);
  BodyOf(original).SetKinematic(true);
  ColliderOf(original).SetTrigger(true);
  SceneObject& copy = s.runtime.Instantiate(original, {0, 9, 0}, Quat::Identity());
  EXPECT_EQ(BodyOf(copy).mass(), 3.0f);
  EXPECT_EQ(BodyOf(copy).drag(), 0.5f);
  EXPECT_TRUE(BodyOf(copy).isKinematic());
  EXPECT_TRUE(ColliderOf(copy).isTrigger());
  EXPECT_EQ(copy.GetComponent<BoxCollider>()->size(), (Vec3{2, 1, 1}));
  // The copied collider must be attached to the copy's own body, not to the original's.
  EXPECT_EQ(ColliderOf(copy).attachedRigidBody(), &BodyOf(copy));
  s.Steps(10);
  EXPECT_EQ(copy.node().position(), (Vec3{0, 9, 0})) << "kinematic: it stays where it was put";
}

}  // namespace
}  // namespace PhysicsTest
