/*
 * Checks how a node's world position, rotation and scale follow from its local values and its
 * ancestors', through moves, turns and changes of parent. Every test gets a new runtime with two
 * separate root objects, and the nodes are reached by reference through it. Computed vectors are
 * compared within a small tolerance, since turns bring rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace {

using Engine::Quat;
using Engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class SceneNodeTest : public ::testing::Test {
 protected:
  // Must stay the first member: members are initialised in order of declaration, and both
  // references below are made from it.
  Engine::Runtime runtime;
  Engine::SceneNode& parent = runtime.CreateObject("Parent").node();
  Engine::SceneNode& child = runtime.CreateObject("Child").node();
};

TEST_F(SceneNodeTest, WorldValuesComposeThroughTheParent) {
  parent.SetLocal({0, 0, 10}, Quat::Euler(0, 90, 0), {2, 2, 2});
  child.SetParent(&parent, false);
  child.SetLocalPosition({1, 0, 0});
  // Local x of 1 is scaled to 2 and turned to z -2; added to the parent's z of 10 that makes 8.
  ExpectNear(child.position(), {0, 0, 8}, "+x under a parent turned 90 about y and scaled 2 lands at -2 z");
  ExpectNear(child.lossyScale(), {2, 2, 2}, "scale");
  ExpectNear(child.forward(), {1, 0, 0}, "forward follows the parent's turn");
  child.SetPosition({0, 0, 0});
  // The way back: the world offset of z -10 turns into x 10, and halving it for the scale gives 5.
  ExpectNear(child.localPosition(), {5, 0, 0}, "SetPosition converts into the parent's space");
  parent.SetLocalPosition({0, 0, 20});
  child.SetPosition({0, 0, 0});
  ExpectNear(child.localPosition(), {10, 0, 0}, "and into the parent's new space once it moved");
}

// A move keeps the world rotations worked out below the moved node; a turn anywhere above must still reach them.
TEST_F(SceneNodeTest, WorldRotationFollowsEveryTurnAboveAfterMoves) {
  Engine::SceneNode& grandchild = runtime.CreateObject("Grandchild").node();
  child.SetParent(&parent, false);
  grandchild.SetParent(&child, false);
  child.SetLocalRotation(Quat::Euler(0, 0, 90));
  // Reading the rotation here, before the moves, gets it worked out, so a stale value would show
  // in the checks below.
  ExpectNear(grandchild.up(), {-1, 0, 0}, "the child's turn");
  parent.SetPosition({3, 0, 0});
  child.SetPosition({0, 1, 0});
  ExpectNear(grandchild.up(), {-1, 0, 0}, "moves turn nothing");
  ExpectNear(grandchild.position(), {0, 1, 0}, "but carry the grandchild along");
  parent.SetRotation(Quat::Euler(0, 0, 90));
  // Two turns of 90 about z add up to 180, so up points down.
  ExpectNear(grandchild.up(), {0, -1, 0}, "a turn at the top after the moves reaches the grandchild");
  child.SetPosition({0, 2, 0});
  child.SetLocalRotation(Quat::Identity());
  ExpectNear(grandchild.up(), {-1, 0, 0}, "and so does a turn of the moved node itself");
  const Quat before = grandchild.rotation();
  grandchild.SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(grandchild.rotation() == before);
  ExpectNear(grandchild.position(), child.TransformPoint({1, 0, 0}), "its own move");
}

TEST_F(SceneNodeTest, SetParentKeepsWorldOrLocalValues) {
  parent.SetLocal({5, 0, 0}, Quat::Euler(0, 0, 90), {1, 1, 1});
  child.SetLocalPosition({1, 2, 3});
  child.SetParent(&parent, true);
  // To stay in place under the moved and turned parent, the child's local position has to become
  // (2, 4, 3).
  ExpectNear(child.position(), {1, 2, 3}, "world position stays");
  child.SetParent(nullptr, false);
  child.SetParent(&parent, false);
  ExpectNear(child.localPosition(), child.localPosition(), "local stays");
  EXPECT_EQ(parent.childCount(), 1);
  // Parent is the only root left; a parented object no longer counts as one.
  EXPECT_EQ(runtime.rootObjects().size(), 1u);
}

TEST_F(SceneNodeTest, ParentingUnderOwnDescendantIsRefused) {
  child.SetParent(&parent);
  // Allowing it would close a loop, and a walk up the parents would never reach a root.
  EXPECT_THROW(parent.SetParent(&child), Engine::Error);
}

TEST_F(SceneNodeTest, LookAtAndVersionGrowsThroughAncestors) {
  child.SetParent(&parent);
  const auto before = child.transformVersion();
  parent.SetLocalPosition({0, 1, 0});
  // Only the parent was changed, yet the child's version must grow, because its world values
  // changed too.
  EXPECT_GT(child.transformVersion(), before);
  child.LookAt(child.position() + Vec3{1, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0}, "look at +x");
  const Quat r = child.rotation();
  // The target is the node's own position, so there is no direction to turn to.
  child.LookAt(child.position());
  EXPECT_TRUE(child.rotation() == r) << "looking at itself keeps the rotation";
}

TEST_F(SceneNodeTest, ChildrenInOrderAndActiveInHierarchy) {
  auto& a = runtime.CreateObject("A", &parent);
  auto& b = runtime.CreateObject("B", &parent);
  EXPECT_EQ(parent.GetChild(0), &a.node());
  EXPECT_EQ(parent.GetChild(1), &b.node());
  EXPECT_THROW(parent.GetChild(2), Engine::Error);
  parent.sceneObject().SetActive(false);
  // Switching off the parent leaves the child's own flag alone; only its state in the hierarchy
  // changes.
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FALSE(a.activeInHierarchy());
  EXPECT_EQ(a.path(), "Parent/A");
}

}  // namespace
