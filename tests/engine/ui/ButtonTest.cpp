/*
 * Simulates fingers on a UI button and checks which of its bound calls run. The fixture registers
 * two counting methods by name, puts one 400 by 200 button in the middle of a canvas and lets the
 * UI claim the runtime's input, so a finger that lands on the button stays out of the list the
 * game reads. Tests then press, move and lift fingers, or call Click directly, and judge the
 * outcome by the counters, the finger list and the recorded log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiMethodTable.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace Engine;

// Stands in for the game's UI manager: an operation that a scene binds to a button.
class StartCounter : public Behaviour {
 public:
  void StartMethod() { ++starts; }
  void Reset() { ++resets; }
  int starts = 0;
  int resets = 0;
};

class ButtonFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    UiMethodTable::Register<&StartCounter::StartMethod>("StartCounter", "StartMethod");
    UiMethodTable::Register<&StartCounter::Reset>("StartCounter", "Reset");
    SceneObject& managers = runtime.CreateObject("Managers");
    counter = &managers.AddComponent<StartCounter>();
    SceneObject& ui = runtime.CreateObject("UI");
    ui.AddComponent<Canvas>();
    button = &runtime.CreateObject("Start", &ui.node()).AddComponent<Button>();
    button->anchor = UiAnchor::Center;
    button->size = {400, 200};  // pixels 340..740 x 860..1060 on this screen
    // This is onClick[0] until a test inserts another call in front of it; the log messages number
    // the calls by that position.
    button->onClick.push_back({Ref<SceneObject>(managers), "StartCounter", "StartMethod"});
    UiSystem::Of(runtime);  // claims the fingers of the runtime's input
  }

  Runtime runtime;
  // Initialised from runtime, so it has to stay declared after it.
  Input& input = Input::Of(runtime);
  StartCounter* counter = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonFixture, PressReachesTheBoundOperationAndNeverTheFingerList) {
  input.BeginFrame();
  input.FingerDown(1, {540, 960});
  EXPECT_TRUE(input.fingers().empty());
  EXPECT_TRUE(button->pressed());
  EXPECT_EQ(counter->starts, 0);
  input.BeginFrame();
  // (560, 950) is still inside 340..740 x 860..1060, so the lift counts as a click.
  input.FingerMove(1, {560, 950});
  input.FingerUp(1);
  EXPECT_TRUE(input.fingers().empty());
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(counter->starts, 1);
  // A finger elsewhere is the game's.
  input.BeginFrame();
  input.FingerDown(2, {100, 100});
  ASSERT_EQ(input.fingers().size(), 1u);
  EXPECT_EQ(input.fingers()[0].id, 2);
}

TEST_F(ButtonFixture, LiftingOffTheButtonOrLosingFocusDoesNotClick) {
  input.BeginFrame();
  input.FingerDown(1, {540, 960});
  // A y of 1500 lies beyond the button's 1060, so the press ends while the finger is still down
  // and the lift that follows is no click.
  input.FingerMove(1, {540, 1500});
  EXPECT_FALSE(button->pressed());
  input.FingerUp(1);
  input.FingerDown(2, {540, 960});
  // Finger 2 is on the button here, yet LiftAll must cancel its press and not click as FingerUp
  // would.
  input.LiftAll();
  EXPECT_EQ(counter->starts, 0);
  EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonFixture, ClickRunsEveryBoundCallThenTheEvent) {
  // With an empty component name the method name alone has to find Reset on the target.
  button->onClick.push_back({Ref<SceneObject>(counter->sceneObject()), "", "Reset"});
  int events = 0;
  struct Listener {
    int* count;
    void Heard() { ++*count; }
  } listener{&events};
  button->OnClick.Subscribe<&Listener::Heard>(&listener);
  button->Click();
  EXPECT_EQ(counter->starts, 1);
  EXPECT_EQ(counter->resets, 1);
  EXPECT_EQ(events, 1);
}

TEST_F(ButtonFixture, UnresolvedCallsAreLoggedNamingTheButtonAndTheCall) {
  LogRecorder log;
  // Inserted in front, this call takes index 0, the fixture's good call moves to 1 and the one
  // without a target becomes 2. One start in the counter shows that the failing neighbours do not
  // stop the good call.
  button->onClick.insert(button->onClick.begin(), {Ref<SceneObject>(counter->sceneObject()), "UIManager", "Start"});
  button->onClick.push_back({Ref<SceneObject>(), "StartCounter", "Reset"});
  button->Click();
  EXPECT_EQ(counter->starts, 1);
  EXPECT_TRUE(log.Contains("Button 'UI/Start': onClick[0]"));
  EXPECT_TRUE(log.Contains("'UIManager'"));
  EXPECT_TRUE(log.Contains("onClick[2] (StartCounter.Reset) has no target"));
}

TEST_F(ButtonFixture, InactiveOrNonInteractableButtonsLetTheFingerThrough) {
  // Variant 0 is not interactable, 1 is a disabled component and 2 an inactive object. Each pass
  // sets all three switches, so just one of them is off at a time.
  for (int variant = 0; variant < 3; ++variant) {
    button->interactable = variant != 0;
    button->SetEnabled(variant != 1);
    button->sceneObject().SetActive(variant != 2);
    input.BeginFrame();
    input.FingerDown(10 + variant, {540, 960});
    EXPECT_EQ(input.fingers().size(), 1u) << variant;
    input.FingerUp(10 + variant);
    // The next variant expects exactly one finger, so the lifted one must be gone from the list by
    // then.
    input.BeginFrame();
    input.BeginFrame();
  }
  EXPECT_EQ(counter->starts, 0);
}

TEST_F(ButtonFixture, AnErrorInTheBoundOperationEndsOnlyThatClick) {
  struct Thrower : Behaviour {
    void Boom() { throw Error("boom"); }
  };
  UiMethodTable::Register<&Thrower::Boom>("Thrower", "Boom");
  SceneObject& bad = runtime.CreateObject("Bad");
  bad.AddComponent<Thrower>();
  // Runs ahead of the fixture's call. The error has to end up in the log and not escape from
  // FingerUp, and the input must still accept finger 2 in the next frame.
  button->onClick.insert(button->onClick.begin(), {Ref<SceneObject>(bad), "Thrower", "Boom"});
  LogRecorder log;
  input.BeginFrame();
  input.FingerDown(1, {540, 960});
  input.FingerUp(1);
  EXPECT_TRUE(log.Contains("boom"));
  input.BeginFrame();
  input.FingerDown(2, {100, 100});
  EXPECT_EQ(input.fingers().size(), 1u);
}

}  // namespace
