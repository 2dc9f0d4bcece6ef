/*
 * Checks how finger events become TouchDown, TouchSet and TouchUp, one frame at a time. The first
 * test is a table: each case lists the actions of its frames and the events each frame should
 * raise, which a CycleLog collects from the manager. Actions receive both the input and the
 * manager, so a change of permission can stand in the same list as a finger move. The touch fields
 * are compared once, after a case's last frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/Core/InputManager.h"
#include "game/TeleportSystem/TeleportTestSupport.h"

namespace {

using Engine::Vec2;
using Ostwick::Core::InputManager;
using TeleportTest::CycleLog;

using Action = std::function<void(Engine::Input&, InputManager&)>;

// The returned action copies its arguments, because it is stored in the table and called long
// after this function has returned.
Action Down(std::int64_t id, Vec2 at) {
  return [=](Engine::Input& in, InputManager&) { in.FingerDown(id, at); };
}
Action Move(std::int64_t id, Vec2 to) {
  return [=](Engine::Input& in, InputManager&) { in.FingerMove(id, to); };
}
Action Up(std::int64_t id) {
  return [=](Engine::Input& in, InputManager&) { in.FingerUp(id); };
}
// Sets the field directly, whereas the last test goes through SetInputPermission.
Action Permit(bool permission) {
  return [=](Engine::Input&, InputManager& m) { m.canGetInput = permission; };
}

// One tick of a case. The actions run in order before it, and an empty `expected` means that no
// event may be raised.
struct Frame {
  std::vector<Action> actions;
  // The events raised in this frame, space separated.
  std::string expected;
};

// The two vectors are the manager's values after the last frame. The direction is measured from
// the touch-down: from (10, 20) to (15, 20) it is (5, 0).
struct Case {
  const char* what;
  std::vector<Frame> frames;
  Vec2 startingPos;
  Vec2 touchDirection;
};

// Joins with single spaces, so "TouchDown" and "TouchSet" give "TouchDown TouchSet". An empty list
// gives an empty string, which matches a frame without events.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += (out.empty() ? "" : " ") + l;
  }
  return out;
}

TEST(InputManagerTest, TouchSequences) {
  // In the two-finger case the start stays at the first finger's (0, 0) while the second rests at
  // (100, 100), so the direction ends as (100, 100).
  const std::vector<Case> cases = {
      {"touch, hold three frames, lift",
       {{{Down(1, {10, 20})}, "TouchDown"},
        {{}, "TouchSet"},
        {{Move(1, {15, 20})}, "TouchSet"},
        {{}, "TouchSet"},
        {{Up(1)}, "TouchUp"},
        {{}, ""}},
       {10, 20},
       {5, 0}},
      {"a tap keeps the previous touch's direction",
       {{{Down(1, {0, 0})}, "TouchDown"},
        {{Move(1, {30, 200})}, "TouchSet"},
        {{Up(1)}, "TouchUp"},
        {{Down(2, {500, 500})}, "TouchDown"},
        {{Up(2)}, "TouchUp"},
        {{}, ""}},
       {500, 500},
       {30, 200}},
      {"down and up within one frame still shows both",
       {{{Down(1, {7, 7}), Up(1)}, "TouchDown"}, {{}, "TouchUp"}, {{}, ""}},
       {7, 7},
       {0, 0}},
      {"permission off while held, on after the lift: no lift is ever seen",
       {{{Down(1, {0, 0})}, "TouchDown"},
        {{}, "TouchSet"},
        {{Permit(false)}, ""},
        {{Up(1)}, ""},
        {{Permit(true)}, ""},
        {{}, ""}},
       {0, 0},
       {0, 0}},
      {"permission back while held: charge frames resume from the old touch-down",
       {{{Down(1, {10, 10})}, "TouchDown"},
        {{Permit(false), Move(1, {60, 10})}, ""},
        {{Permit(true)}, "TouchSet"},
        {{Up(1)}, "TouchUp"}},
       {10, 10},
       {50, 0}},
      {"two fingers: only the first counts, then the second continues from the first's touch-down",
       {{{Down(1, {0, 0})}, "TouchDown"},
        {{Down(2, {100, 100})}, "TouchSet"},
        {{Up(1)}, "TouchUp"},
        {{}, "TouchSet"},
        {{Up(2)}, "TouchUp"},
        {{}, ""}},
       {0, 0},
       {100, 100}},
  };
  for (const Case& c : cases) {
    // Each case gets its own runtime, so no held finger or old direction carries over into the
    // next.
    Engine::Runtime runtime;
    InputManager* manager = nullptr;
    CycleLog* log = nullptr;
    runtime.LoadSceneNow([&](Engine::Runtime& r) {
      manager = &r.CreateObject("Input").AddComponent<InputManager>();
      log = &r.CreateObject("Log").AddComponent<CycleLog>();
    });
    log->Listen(*manager);
    TeleportTest::FingerScript script(runtime);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      auto& input = Engine::Input::Of(runtime);
      // Opens the input frame before the actions, so that what they feed in belongs to the tick
      // below.
      input.BeginFrame();
      for (const Action& a : c.frames[i].actions) {
        a(input, *manager);
      }
      runtime.Tick(0.02f);
      EXPECT_EQ(Joined(log->Take()), c.frames[i].expected) << c.what << ", frame " << i;
    }
    EXPECT_EQ(manager->startingPos, c.startingPos) << c.what;
    EXPECT_EQ(manager->touchDirection, c.touchDirection) << c.what;
  }
}

TEST(InputManagerTest, PermissionOffFreezesEveryField) {
  Engine::Runtime runtime;
  InputManager* manager = nullptr;
  runtime.LoadSceneNow([&](Engine::Runtime& r) { manager = &r.CreateObject("Input").AddComponent<InputManager>(); });
  TeleportTest::FingerScript script(runtime);
  script.Down({1, 1});
  EXPECT_TRUE(manager->isAnyFingerTouching);
  manager->SetInputPermission(false);
  script.Up();
  script.Hold();
  EXPECT_TRUE(manager->isAnyFingerTouching) << "not even the finger flag is updated without permission";
  manager->SetInputPermission(true);
  // The finger was lifted while permission was off, so this is the first frame in which the
  // manager can notice it.
  script.Hold();
  EXPECT_FALSE(manager->isAnyFingerTouching);
}

}  // namespace
