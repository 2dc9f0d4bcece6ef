/*
 * Drives an Engine::Runtime by hand, one Tick at a time, and checks which behaviour callbacks ran
 * and in what order. PhaseRecorder components append strings such as "A.OnFrame" to the fixture's
 * list; a test typically ticks once to get past creation and start, clears the list, acts, ticks
 * again and compares the whole list. Small local behaviours supply what the recorder cannot: an
 * action from inside a frame, an exception, a routine, a pause of the per-frame calls. Timing,
 * error logging, handles and template copies are checked against the same runtime through its
 * clock, its statistics and the log recorder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/PhaseRecorder.h"

using Engine::Runtime;
using Engine::SceneObject;
using TestSupport::PhaseRecorder;
using Strings = std::vector<std::string>;

namespace {

// One frame of 1/50 s gives exactly one fixed step at the default fixed delta.
constexpr float OneStep = 0.02f;

// Runs an action from inside a phase, so that tests can create or destroy things mid-frame.
class Hook : public Engine::Behaviour {
 public:
  // Runs once: OnFrame empties it before the call, so a test sets it again for another frame.
  std::function<void(Hook&)> onFrame;

 protected:
  void OnFrame() override {
    if (onFrame) {
      // Called through a local copy after the member is cleared, so the action may assign onFrame
      // again without destroying the function that is executing.
      auto f = onFrame;
      onFrame = nullptr;
      f(*this);
    }
  }
};

class SchedulerTest : public ::testing::Test {
 protected:
  // Declared before the runtime, so it exists before the runtime is built and is still there when
  // the runtime is torn down.
  Engine::LogRecorder logs;
  Strings calls;  // declared first: the runtime's teardown still writes to it
  Runtime runtime;

  // Outside a scene load, OnCreate and OnEnable run at once, so the list already holds them when
  // this returns. With perFrame false the recorder leaves the fixed-step, frame and after-frame
  // calls out, which keeps the expected lists short.
  SceneObject& Recorded(const std::string& name, Engine::SceneNode* parent = nullptr, bool perFrame = true) {
    SceneObject& o = runtime.CreateObject(name, parent);
    o.AddComponent<PhaseRecorder>(&calls, perFrame);
    return o;
  }
};

TEST_F(SchedulerTest, SceneLoadCreatesEverythingBeforeAnyStartThenRunsPhasesInOrder) {
  // The callbacks wait until the builder has returned. Then they run object by object: A gets
  // OnCreate and OnEnable before B gets its OnCreate.
  runtime.LoadSceneNow([&](Runtime& r) {
    SceneObject& a = r.CreateObject("A");
    a.AddComponent<PhaseRecorder>(&calls);
    SceneObject& b = r.CreateObject("B", &a.node());
    b.AddComponent<PhaseRecorder>(&calls);
    EXPECT_TRUE(calls.empty()) << "nothing runs while the scene is being built";
  });
  EXPECT_EQ(calls, (Strings{"A.OnCreate", "A.OnEnable", "B.OnCreate", "B.OnEnable"}));
  calls.clear();
  // The first Tick starts both objects, then finishes each phase for both before it begins the
  // next.
  runtime.Tick(OneStep);
  EXPECT_EQ(calls, (Strings{"A.OnStart", "B.OnStart", "A.OnFixedStep", "B.OnFixedStep", "A.OnFrame", "B.OnFrame",
                            "A.OnAfterFrame", "B.OnAfterFrame"}));
}

// The pass this process installs: it notes its calls for the runtime a test names, with the frame's delta.
Runtime* g_passWatched = nullptr;
// A pass is a plain function with no state of its own, so it reaches the test's runtime and list
// through these globals.
Strings* g_passCalls = nullptr;
void NotingPass(Runtime& runtime, float deltaTime) {
  // The pass is installed for the process, not for one runtime, so this comparison keeps the ticks
  // of other runtimes from writing to the list.
  if (&runtime == g_passWatched) {
    g_passCalls->push_back("pass " + std::to_string(deltaTime));
  }
}

TEST_F(SchedulerTest, FramePassesRunOnceAFrameBetweenTheFixedStepsAndTheFrameCalls) {
  Runtime::InstallFramePass(&NotingPass);
  // Installing the same function again must not add a second call: the list below holds one pass
  // entry for the frame.
  Runtime::InstallFramePass(&NotingPass);
  g_passWatched = &runtime;
  g_passCalls = &calls;
  Recorded("A");
  // The first frame also carries A.OnStart, so it is run and cleared away before the frame that is
  // compared.
  runtime.Tick(OneStep);
  calls.clear();
  runtime.Tick(OneStep);
  // The fixture's runtime is about to go, and a later one may get the same address; without this
  // the pass could match it and write to a dead list.
  g_passWatched = nullptr;
  EXPECT_EQ(calls, (Strings{"A.OnFixedStep", "pass " + std::to_string(OneStep), "A.OnFrame", "A.OnAfterFrame"}));
}

TEST_F(SchedulerTest, ObjectCreatedMidFrameStartsBeforeItsFirstPerFrameCall) {
  Recorded("A");
  auto& hook = runtime.CreateObject("H").AddComponent<Hook>();
  runtime.Tick(OneStep);
  calls.clear();
  // The hook was created after A, so this runs behind A.OnFrame. New has no OnFrame in this frame,
  // but it is created, enabled and started in time for the after-frame phase.
  hook.onFrame = [&](Hook&) { Recorded("New"); };
  runtime.Tick(OneStep);
  EXPECT_EQ(calls, (Strings{"A.OnFixedStep", "A.OnFrame", "New.OnCreate", "New.OnEnable", "New.OnStart",
                            "A.OnAfterFrame", "New.OnAfterFrame"}));
}

TEST_F(SchedulerTest, DeactivateAndReactivate) {
  SceneObject& a = Recorded("A");
  Recorded("B", &a.node());
  runtime.Tick(OneStep);
  calls.clear();
  // SetActive calls OnDisable before it returns, parent first, without waiting for a Tick;
  // switching back on works the same way.
  a.SetActive(false);
  EXPECT_EQ(calls, (Strings{"A.OnDisable", "B.OnDisable"}));
  runtime.Tick(OneStep);
  // The two entries are the OnDisable calls from above, which have not been cleared.
  EXPECT_EQ(calls.size(), 2u) << "inactive objects get no per-frame calls";
  calls.clear();
  a.SetActive(true);
  EXPECT_EQ(calls, (Strings{"A.OnEnable", "B.OnEnable"}));
  calls.clear();
  runtime.Tick(OneStep);
  EXPECT_EQ(calls,
            (Strings{"A.OnFixedStep", "B.OnFixedStep", "A.OnFrame", "B.OnFrame", "A.OnAfterFrame", "B.OnAfterFrame"}))
      << "no second OnStart";
}

// The walks over a hierarchy ask a node whether it has children before they read the list: a node whose children
// all left and one came back is walked again, one that lost its last child is not.
TEST_F(SchedulerTest, ChildrenThatLeaveAndComeBackFollowTheirParent) {
  SceneObject& a = Recorded("A", nullptr, false);
  SceneObject& b = Recorded("B", &a.node(), false);
  SceneObject& c = Recorded("C", &a.node(), false);
  runtime.Tick(OneStep);
  // A's list of children becomes empty here, so switching A off and on must reach A alone.
  b.node().SetParent(nullptr);
  c.node().SetParent(nullptr);
  calls.clear();
  a.SetActive(false);
  a.SetActive(true);
  EXPECT_EQ(calls, (Strings{"A.OnDisable", "A.OnEnable"}));
  // One child returns to the emptied list and must follow A again, while B stays a root and keeps
  // its own active state.
  c.node().SetParent(&a.node());
  calls.clear();
  a.SetActive(false);
  EXPECT_FALSE(c.activeInHierarchy());
  a.SetActive(true);
  EXPECT_EQ(calls, (Strings{"A.OnDisable", "C.OnDisable", "A.OnEnable", "C.OnEnable"}));
  EXPECT_TRUE(b.activeInHierarchy());
}

// A pooled object's behaviours mostly override one of OnEnable / OnDisable, or neither: the runtime stops calling
// the base's empty ones, but never one that is overridden, and one without either still leaves and rejoins the
// per-frame phases and loses its routines.
class EnableOnly : public Engine::Behaviour {
 public:
  explicit EnableOnly(Strings* l) : log(l) {}
  Strings* log;

 protected:
  void OnEnable() override { log->push_back(name() + ".EnableOnly"); }
};
class DisableOnly : public Engine::Behaviour {
 public:
  explicit DisableOnly(Strings* l) : log(l) {}
  Strings* log;

 protected:
  void OnDisable() override { log->push_back(name() + ".DisableOnly"); }
};
class Quiet : public Engine::Behaviour {
 public:
  explicit Quiet(Strings* l) : log(l) {}
  Strings* log;
  int resumes = 0;
  // Endless: it counts one resume and waits for the next frame, so a count that stands still over
  // a Tick shows that the routine was stopped.
  Engine::Routine Count() {
    for (;;) {
      ++resumes;
      co_await Engine::WaitFrame{};
    }
  }

 protected:
  void OnFrame() override { log->push_back(name() + ".QuietFrame"); }
};

TEST_F(SchedulerTest, EnableAndDisableCallOnlyWhatIsOverriddenEveryTime) {
  // The four components cover the cases on one object: only OnEnable, neither, only OnDisable, and
  // the recorder, which has both.
  SceneObject& o = runtime.CreateObject("P");
  o.AddComponent<EnableOnly>(&calls);
  auto& quiet = o.AddComponent<Quiet>(&calls);
  o.AddComponent<DisableOnly>(&calls);
  o.AddComponent<PhaseRecorder>(&calls, false);
  runtime.Tick(OneStep);
  // Later rounds matter because empty callbacks stop being called: the overridden ones must still
  // run the second and third time.
  for (int round = 0; round < 3; ++round) {
    // Started anew in each round, because deactivating the object stops it for good.
    quiet.StartRoutine(quiet.Count());
    calls.clear();
    o.SetActive(false);
    EXPECT_EQ(calls, (Strings{"P.DisableOnly", "P.OnDisable"})) << "round " << round;
    // Neither the Tick while inactive nor the one after reactivation may raise this number.
    const int resumes = quiet.resumes;
    runtime.Tick(OneStep);
    EXPECT_EQ(quiet.resumes, resumes) << "its routine was stopped";
    calls.clear();
    o.SetActive(true);
    EXPECT_EQ(calls, (Strings{"P.EnableOnly", "P.OnEnable"})) << "round " << round;
    calls.clear();
    runtime.Tick(OneStep);
    EXPECT_EQ(calls, (Strings{"P.QuietFrame"})) << "round " << round;
    EXPECT_EQ(quiet.resumes, resumes) << "a stopped routine does not come back";
  }
}

// Behaviours that leave the per-frame lists leave gaps that are closed only now and then: whatever the gaps, every
// listed behaviour is called once per phase, in the order it joined, and one that comes back joins at the end.
TEST_F(SchedulerTest, LeavingAndRejoiningKeepsTheCallOrder) {
  std::vector<SceneObject*> objects;
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
    objects.push_back(&Recorded(name));
  }
  // Runs one Tick on a cleared list and returns the objects whose OnFrame ran, in call order:
  // "A.OnFrame" gives "A".
  auto frameCalls = [&] {
    calls.clear();
    runtime.Tick(OneStep);
    Strings frame;
    for (const std::string& c : calls) {
      // The dot belongs to the suffix, so "A.OnAfterFrame" and "A.OnFixedStep" do not match.
      if (c.ends_with(".OnFrame")) {
        frame.push_back(c.substr(0, c.find('.')));
      }
    }
    return frame;
  };
  EXPECT_EQ(frameCalls(), (Strings{"A", "B", "C", "D", "E", "F"}));
  objects[1]->SetActive(false);
  objects[3]->SetActive(false);
  EXPECT_EQ(frameCalls(), (Strings{"A", "C", "E", "F"}));
  // B joins behind F instead of taking back its old place between A and C.
  objects[1]->SetActive(true);
  EXPECT_EQ(frameCalls(), (Strings{"A", "C", "E", "F", "B"}));
  // Starting from A C E F B: A leaves, D joins behind B, then B leaves and joins again behind D,
  // which gives C E F D B.
  objects[0]->SetActive(false);
  objects[3]->SetActive(true);
  objects[1]->SetActive(false);
  objects[1]->SetActive(true);
  EXPECT_EQ(frameCalls(), (Strings{"C", "E", "F", "D", "B"}));
  // With the list emptied, the order starts afresh from the order of activation: F is switched on
  // before A and is called first.
  for (SceneObject* o : objects) {
    o->SetActive(false);
  }
  EXPECT_TRUE(frameCalls().empty());
  objects[5]->SetActive(true);
  objects[0]->SetActive(true);
  EXPECT_EQ(frameCalls(), (Strings{"F", "A"}));
}

TEST_F(SchedulerTest, InactiveObjectIsCreatedWhenFirstActivated) {
  runtime.LoadSceneNow([&](Runtime& r) {
    SceneObject& a = r.CreateObject("A");
    // Switched off before the recorder is added, so the end of the load triggers no callback.
    // OnCreate is put off, not skipped: the first activation runs it together with OnEnable.
    a.SetActive(false);
    a.AddComponent<PhaseRecorder>(&calls);
  });
  EXPECT_TRUE(calls.empty());
  runtime.FindObject("A")->SetActive(true);
  EXPECT_EQ(calls, (Strings{"A.OnCreate", "A.OnEnable"}));
}

TEST_F(SchedulerTest, DestroyRequestTakesEffectAtTheEndOfTheFrame) {
  SceneObject& a = Recorded("A");
  Recorded("B", &a.node());
  auto& hook = runtime.CreateObject("H").AddComponent<Hook>();
  runtime.Tick(OneStep);
  calls.clear();
  // The handle turns false once the object is really gone, which tells a finished destruction from
  // a mere request.
  Engine::Ref<SceneObject> handle(a);
  // The request comes after A and B had their OnFrame, yet both still get OnAfterFrame. Only then
  // is A disabled and destroyed, and its child B after it.
  hook.onFrame = [&](Hook&) { runtime.Destroy(a); };
  runtime.Tick(OneStep);
  EXPECT_EQ(calls, (Strings{"A.OnFixedStep", "B.OnFixedStep", "A.OnFrame", "B.OnFrame", "A.OnAfterFrame",
                            "B.OnAfterFrame", "A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_EQ(runtime.FindObject("B"), nullptr);
}

TEST_F(SchedulerTest, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
  runtime.LoadSceneNow([&](Runtime& r) {
    auto& rec = r.CreateObject("A").AddComponent<PhaseRecorder>(&calls);
    // Disabled while the scene is still being built, before OnEnable is due; after the load
    // OnEnable would already have run.
    rec.SetEnabled(false);
  });
  EXPECT_EQ(calls, (Strings{"A.OnCreate"}));
  runtime.Tick(OneStep);
  EXPECT_EQ(calls.size(), 1u);
  runtime.FindObject("A")->GetComponent<PhaseRecorder>()->SetEnabled(true);
  runtime.Tick(OneStep);
  // The whole history is compared: OnCreate appears once, and OnStart waits for the first frame in
  // which the component is enabled.
  EXPECT_EQ(calls, (Strings{"A.OnCreate", "A.OnEnable", "A.OnStart", "A.OnFixedStep", "A.OnFrame", "A.OnAfterFrame"}));
}

TEST_F(SchedulerTest, SceneUnloadDestroysAllButPersistentObjects) {
  runtime.LoadSceneNow([&](Runtime& r) {
    r.CreateObject("Keep").AddComponent<PhaseRecorder>(&calls, false);
    r.CreateObject("Go").AddComponent<PhaseRecorder>(&calls, false);
    // A persistent object gets no callback at all from the scene change below: it is neither
    // disabled nor enabled again.
    r.MarkPersistent(*r.FindObject("Keep"));
  });
  runtime.Tick(OneStep);
  calls.clear();
  // The builder runs during the next Tick, so what it captures must live until then. The old
  // scene's OnDisable and OnDestroy come before Next's first callback.
  runtime.RequestSceneLoad([&](Runtime& r) { r.CreateObject("Next").AddComponent<PhaseRecorder>(&calls, false); });
  EXPECT_TRUE(calls.empty()) << "the load waits for the end of the frame";
  runtime.Tick(OneStep);
  EXPECT_EQ(calls, (Strings{"Go.OnDisable", "Go.OnDestroy", "Next.OnCreate", "Next.OnEnable"}));
  EXPECT_NE(runtime.FindObject("Keep"), nullptr);
}

TEST_F(SchedulerTest, FixedStepsFollowScaledTime) {
  SceneObject& a = Recorded("A", nullptr, true);
  (void)a;
  struct Counter : Engine::IFixedStepHook {
    int steps = 0;
    void AfterFixedStep(float) override { ++steps; }
  } hook;
  runtime.SetFixedStepHook(&hook);
  for (int i = 0; i < 60; ++i) {
    runtime.Tick(1.0f / 60.0f);
  }
  // 60 frames of 1/60 s make one second, which holds 1 / 0.02 = 50 fixed steps.
  EXPECT_EQ(hook.steps, 50);
  // At a tenth of the speed one real second adds 0.1 s of game time, and 0.1 / 0.002 is again 50
  // steps, so the total reaches 100.
  runtime.clock().SetTimeScale(0.1f);
  runtime.clock().SetFixedDeltaTime(0.002f);
  for (int i = 0; i < 60; ++i) {
    runtime.Tick(1.0f / 60.0f);
  }
  EXPECT_EQ(hook.steps, 100) << "slow motion with a scaled fixed delta keeps 50 steps per real second";
  // A scale of zero adds no game time, so no step falls due however long the real frame is.
  runtime.clock().SetTimeScale(0.0f);
  runtime.Tick(1.0f / 60.0f);
  EXPECT_EQ(hook.steps, 100);
  EXPECT_EQ(runtime.stats().fixedSteps, 100u);
  // The hook is a local and dies before the fixture's runtime, so its pointer must not stay
  // registered.
  runtime.SetFixedStepHook(nullptr);
}

TEST_F(SchedulerTest, LongFrameIsCapped) {
  runtime.clock().SetMaximumDeltaTime(0.1f);
  // The 5 s are cut to 0.1 s of game time, which holds 0.1 / 0.02 = 5 fixed steps instead of 250.
  runtime.Tick(5.0f);
  EXPECT_FLOAT_EQ(runtime.clock().deltaTime(), 0.1f);
  EXPECT_EQ(runtime.stats().fixedSteps, 5u);
  EXPECT_FLOAT_EQ(runtime.clock().unscaledDeltaTime(), 5.0f) << "real time is not capped";
  EXPECT_DOUBLE_EQ(runtime.clock().unscaledTime(), 5.0);

  // In slow motion the cap applies to what the frame adds to game time, not to the real frame.
  runtime.clock().SetTimeScale(0.1f);
  // 0.5 s at a scale of 0.1 adds 0.05 s, which is below the cap and passes uncut.
  runtime.Tick(0.5f);
  EXPECT_FLOAT_EQ(runtime.clock().deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(runtime.clock().unscaledDeltaTime(), 0.5f);
  // 2 s at this scale would add 0.2 s, so the cap cuts it to 0.1 s.
  runtime.Tick(2.0f);
  EXPECT_FLOAT_EQ(runtime.clock().deltaTime(), 0.1f);
}

class Thrower : public Engine::Behaviour {
 public:
  int frames = 0;

 protected:
  void OnFrame() override {
    // Counted before the throw, so the number shows that the behaviour is still called after its
    // first error.
    ++frames;
    throw Engine::Error("boom");
  }
};

TEST_F(SchedulerTest, ErrorInAPhaseIsLoggedAndTheFrameGoesOn) {
  auto& t = runtime.CreateObject("T").AddComponent<Thrower>();
  // Created after the thrower, so its calls come behind the failing one and would be missing if
  // the error ended the phase or the frame.
  Recorded("A");
  runtime.Tick(OneStep);
  runtime.Tick(OneStep);
  EXPECT_EQ(t.frames, 2);
  // The message joins object, class, phase and error text, and it is logged for both frames, not
  // just the first.
  EXPECT_EQ(logs.Count("T in Thrower.OnFrame: boom"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.OnAfterFrame"), 2);
}

// Counts its frames and gives up its per-frame calls whenever it has nothing to do.
class Napper : public Engine::Behaviour {
 public:
  int frames = 0;
  bool busy = true;
  using Engine::Behaviour::ResumeFrameCalls;

 protected:
  void OnFrame() override {
    ++frames;
    // Tested after counting, so the call that finds nothing to do is still counted and is the last
    // until a resume.
    if (!busy) {
      PauseFrameCalls();
    }
  }
};

TEST_F(SchedulerTest, BehaviourThatPausesItsFrameCallsGetsThemBackWhenItAsks) {
  SceneObject& o = runtime.CreateObject("N");
  auto& n = o.AddComponent<Napper>();
  Recorded("A");
  // Idle from the start: the first Tick makes frames 1 and pauses, and the second makes no call.
  n.busy = false;
  runtime.Tick(OneStep);
  runtime.Tick(OneStep);
  EXPECT_EQ(n.frames, 1) << "paused after its first call";
  n.busy = true;
  n.ResumeFrameCalls();
  n.ResumeFrameCalls();  // asking twice lists it once
  runtime.Tick(OneStep);
  EXPECT_EQ(n.frames, 2);
  // The behaviour is still listed, so the next Tick calls it once more, which makes frames 3 and
  // pauses it again; the Tick after that adds nothing.
  n.busy = false;
  runtime.Tick(OneStep);
  runtime.Tick(OneStep);
  EXPECT_EQ(n.frames, 3);
  o.SetActive(false);
  o.SetActive(true);
  runtime.Tick(OneStep);
  EXPECT_EQ(n.frames, 3) << "enabling does not undo the pause";
  o.SetActive(false);
  n.ResumeFrameCalls();  // inactive: nothing to join
  runtime.Tick(OneStep);
  EXPECT_EQ(n.frames, 3);
  // The resume made while inactive lifted the pause, so activation now lists it. busy is still
  // false, so it gets one call, frames 4, and pauses again.
  o.SetActive(true);
  runtime.Tick(OneStep);
  EXPECT_EQ(n.frames, 4) << "resumed while inactive, it is called once active again";
  // The test ticks eight times. A comes right behind N in the frame phase, so a pause made during
  // the walk must not make it skip or repeat A.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.OnFrame"), 8) << "its neighbours are called every frame";
}

// The fixed-step twin of Napper: a body's own force that is switched off most of the time.
class Pusher : public Engine::Behaviour {
 public:
  int steps = 0;
  bool on = false;
  void SwitchOn() {
    // Without the flag the next fixed step would pause the calls again at once.
    on = true;
    ResumeFixedStepCalls();
  }

 protected:
  void OnFixedStep() override {
    ++steps;
    if (!on) {
      PauseFixedStepCalls();
    }
  }
};

TEST_F(SchedulerTest, BehaviourThatPausesItsFixedStepsGetsThemBackFromTheNextStep) {
  SceneObject& o = runtime.CreateObject("P");
  auto& p = o.AddComponent<Pusher>();
  // A Tick of OneStep holds one fixed step: the first makes steps 1 and pauses, the second makes
  // no call.
  runtime.Tick(OneStep);
  runtime.Tick(OneStep);
  EXPECT_EQ(p.steps, 1) << "paused after its first step";
  o.SetActive(false);
  o.SetActive(true);
  runtime.Tick(OneStep);
  EXPECT_EQ(p.steps, 1) << "enabling does not undo the pause";
  p.SwitchOn();
  p.SwitchOn();  // asking twice lists it once
  // on stays true, so both steps count: 1 + 2 = 3. Listed twice, it would reach 5.
  runtime.Tick(OneStep);
  runtime.Tick(OneStep);
  EXPECT_EQ(p.steps, 3);
}

TEST_F(SchedulerTest, HandlesToDestroyedComponentsReadAsNone) {
  SceneObject& a = Recorded("A");
  // One handle points at the component that will be destroyed and one at the node of the same
  // object, which lives on and must stay reachable.
  Engine::Ref<PhaseRecorder> rec(a.GetComponent<PhaseRecorder>());
  Engine::Ref<Engine::SceneNode> node(a.node());
  EXPECT_TRUE(rec);
  runtime.Destroy(*a.GetComponent<PhaseRecorder>());
  EXPECT_TRUE(rec) << "destruction waits for the end of the frame";
  runtime.Tick(OneStep);
  EXPECT_FALSE(rec);
  EXPECT_TRUE(node);
  // Dereferencing a handle whose target is gone throws, so code that may hold such a handle tests
  // it first.
  EXPECT_THROW((void)rec->enabled(), Engine::NullReferenceError);
}

class Named : public Engine::Behaviour {
 public:
  int value = 0;
  Engine::Ref<Engine::SceneObject> target;
  // Copies target as it stands, so it still points at the original's object until RemapReferences
  // turns it to the copy. The cast is unchecked: original must be a Named.
  void CopyFieldsFrom(const Engine::Component& original) override {
    Behaviour::CopyFieldsFrom(original);
    const auto& o = static_cast<const Named&>(original);
    value = o.value;
    target = o.target;
  }
  void RemapReferences(const Engine::ObjectRemap& remap) override {
    // When the lookup yields no SceneObject, the cast gives null and target keeps what it had, so
    // only references with a copy are changed.
    if (auto* copy = dynamic_cast<Engine::SceneObject*>(remap.Find(target.id()))) {
      target = copy;
    }
  }
};

TEST_F(SchedulerTest, TemplateCopiesCarryFieldsAndInternalReferences) {
  Engine::ObjectTemplate tpl("Fan");
  tpl.root().AddComponent<PhaseRecorder>(&calls, false);
  SceneObject& arm = tpl.CreateChild("Arm", tpl.root());
  arm.node().SetLocalPosition({1, 0, 0});
  auto& n = tpl.root().AddComponent<Named>();
  n.value = 7;
  n.target = &arm;
  EXPECT_TRUE(calls.empty()) << "template objects never run";

  SceneObject& parent = runtime.CreateObject("Parent");
  parent.node().SetPosition({0, 0, 10});
  // Position and rotation are world values even with a parent given: the copy stands at z = 0, not
  // at the parent's 10.
  SceneObject& copy = runtime.Instantiate(tpl, {5, 0, 0}, Engine::Quat::Euler(0, 90, 0), &parent.node());
  EXPECT_EQ(calls, (Strings{"Fan.OnCreate", "Fan.OnEnable"}));
  EXPECT_EQ(copy.node().parent(), &parent.node());
  EXPECT_NEAR(copy.node().position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(copy.node().position().z, 0.0f, 1e-5f);
  ASSERT_EQ(copy.node().childCount(), 1);
  SceneObject& armCopy = copy.node().GetChild(0)->sceneObject();
  // A turn of 90 degrees about y takes the arm's offset (1, 0, 0) to (0, 0, -1), so it stands at
  // (5, 0, -1).
  EXPECT_NEAR(armCopy.node().position().z, -1.0f, 1e-5f) << "the child keeps its place under the turned copy";
  auto* named = copy.GetComponent<Named>();
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->value, 7);
  EXPECT_EQ(named->target.Get(), &armCopy) << "a reference inside the template points at the copy";
}

}  // namespace
