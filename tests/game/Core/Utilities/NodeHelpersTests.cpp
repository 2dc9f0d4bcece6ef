/*
 * Tests the helpers that walk, move and check scene nodes, on a small tree built in a real
 * runtime. The fixture supplies a root, Child hangs named nodes below it, and Names turns a walk
 * into a list that can be compared. The tree is made anew for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/Core/Utilities/LoopingUtils.h"
#include "game/Core/Utilities/TransformUtils.h"

namespace {

using namespace Ostwick::Core::Utilities;

class NodeHelpersTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime;
  // Created by the runtime above, so it has to stay declared after it.
  Engine::SceneNode& root = runtime.CreateObject("root").node();

  Engine::SceneNode& Child(const char* name, Engine::SceneNode& parent) {
    return runtime.CreateObject(name, &parent).node();
  }
  // The nodes are visited here and not when the level is asked for, which is what lets a test
  // change the tree in between.
  static std::vector<std::string> Names(const ChildrenAtLevel& nodes) {
    std::vector<std::string> names;
    for (Engine::SceneNode* n : nodes) {
      names.push_back(n->name());
    }
    return names;
  }
};

TEST_F(NodeHelpersTest, ChildrenAtLevel) {
  auto& a = Child("A", root);
  Child("A1", a);
  Child("A2", a);
  auto& b = Child("B", root);
  auto levels = LoopingUtils::GetChildrenAtLevel(root, 2);
  Child("B1", b);  // added after the call and before the walk: the walk sees it
  EXPECT_EQ(Names(levels), (std::vector<std::string>{"A1", "A2", "B1"}));
  EXPECT_EQ(Names(LoopingUtils::GetChildrenAtLevel(root, 0)), (std::vector<std::string>{"root"}));
  EXPECT_EQ(Names(LoopingUtils::GetChildrenAtLevel(root, 1)), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(Names(LoopingUtils::GetChildrenAtLevel(root, -1)).empty());
  EXPECT_TRUE(Names(LoopingUtils::GetChildrenAtLevel(root, 5)).empty());
}

TEST_F(NodeHelpersTest, ScaleXFloorsAndMoveXShiftsWorldX) {
  // Results are floored, not cut towards zero: 2.5 gives 2, but -2.5 gives -3. The box below
  // follows the same rule in both its vectors, 1.5 to 1 and -1.5 to -2.
  EXPECT_EQ(LoopingUtils::ScaleX(Engine::Vec3i{5, 1, 1}, 0.5f).x, 2);
  EXPECT_EQ(LoopingUtils::ScaleX(Engine::Vec3i{-5, 1, 1}, 0.5f).x, -3);
  const IntBox box = LoopingUtils::ScaleX(IntBox{{3, 1, 1}, {-3, 2, 2}}, 0.5f);
  EXPECT_EQ(box, (IntBox{{1, 1, 1}, {-2, 2, 2}}));

  auto& a = Child("A", root);
  // The scale tells a world shift from a local one: the parent carries the child to 1.5 and its
  // own shift makes 3.0, whereas a local shift would count double and end at 4.5.
  root.SetLocalScale({2, 2, 2});
  std::vector<Engine::SceneNode*> nodes = {&root, &a};
  LoopingUtils::MoveAllX(nodes, 1.5f);
  EXPECT_FLOAT_EQ(root.position().x, 1.5f);
  EXPECT_FLOAT_EQ(a.position().x, 3.0f) << "moved with its parent, then by its own 1.5 in world x";
}

TEST_F(NodeHelpersTest, TransformUtils) {
  Engine::LogRecorder logs;
  auto& a = Child("A", root);
  EXPECT_TRUE(TransformUtils::HasParent(a));
  TransformUtils::AssertHasParent(a);
  TransformUtils::AssertHasParent(root);
  // One line for two calls: the child, which has a parent, must pass silently.
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(logs.lines()[0].text, "root does not have parent!");
  EXPECT_EQ(logs.lines()[0].level, Engine::LogLevel::Error);
  TransformUtils::ChangeScale(a, 3);
  EXPECT_FLOAT_EQ(a.localScale().y, 3);
}

}  // namespace
