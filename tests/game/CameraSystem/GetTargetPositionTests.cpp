/*
 * Steps a camera's target list forwards and backwards in a scene built in code. Three nodes stand
 * at x = 1, 2 and 3, so a position tells which target is current. The list is first cycled with
 * the camera staying where it is, then stepped once more with the jump switched on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/CameraSystem/CameraController.h"
#include "game/CameraSystem/GetTargetPosition.h"

namespace {

using Engine::Vec3;
using Ostwick::CameraSystem::CameraController;
using Ostwick::CameraSystem::GetTargetPosition;

TEST(GetTargetPositionTest, SwitchesThroughEveryTargetBothWays) {
  Engine::Runtime runtime;
  GetTargetPosition* targets = nullptr;
  runtime.LoadSceneNow([&](Engine::Runtime& r) {
    auto& a = r.CreateObject("A").node();
    auto& b = r.CreateObject("B").node();
    auto& c = r.CreateObject("C").node();
    a.SetPosition({1, 0, 0});
    b.SetPosition({2, 0, 0});
    c.SetPosition({3, 0, 0});
    auto& camera = r.CreateObject("Camera");
    camera.AddComponent<CameraController>();
    targets = &camera.AddComponent<GetTargetPosition>();
    targets->currentTarget = &a;
    targets->otherTargets = {&b, &c};
  });
  ASSERT_EQ(targets->otherTargets.size(), 3u) << "the current target joins the list at its front";
  auto name = [&] { return targets->currentTarget->name(); };
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    targets->NextTarget();
    seen.push_back(name());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "A"}));
  // Three steps forward ended on A, the front of the list, so one step back wraps round to C at
  // its end.
  targets->PreviousTarget();
  EXPECT_EQ(name(), "C");
  EXPECT_EQ(targets->TargetPosition(), (Vec3{3, 0, 0}));

  EXPECT_EQ(CameraController::I->node().position(), Vec3{}) << "without teleportOnTargetChange the camera waits";
  targets->teleportOnTargetChange = true;
  // The step from C wraps to A, hence x = 1 below.
  targets->NextTarget();
  EXPECT_EQ(CameraController::I->node().position(), (Vec3{1, 0, 0})) << "the jump to the new target";
}

}  // namespace
