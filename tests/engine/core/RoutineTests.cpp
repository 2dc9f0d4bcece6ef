#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

using Engine::Routine;
using Engine::WaitFrame;
using Engine::WaitSeconds;

class Waiter : public Engine::Behaviour {
 public:
  std::vector<std::string> steps;

  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      steps.push_back("frame" + std::to_string(clock().frameCount()));
      co_await WaitFrame{};
    }
    steps.push_back("done" + std::to_string(clock().frameCount()));
  }
  Routine Seconds(float s) {
    steps.push_back("begin");
    co_await WaitSeconds{s};
    steps.push_back("woke" + std::to_string(clock().frameCount()));
  }
  Routine Fails() {
    co_await WaitFrame{};
    throw Engine::Error("routine failed");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Engine::LogRecorder logs;
  Engine::Runtime runtime;
  Waiter& waiter = runtime.CreateObject("W").AddComponent<Waiter>();

  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) {
      runtime.Tick(dt);
    }
  }
};

TEST_F(RoutineTest, FrameWaitResumesOncePerFrameStartingNextFrame) {
  runtime.Tick(0.1f);  // frame 1
  waiter.StartRoutine(waiter.Frames(2));
  EXPECT_EQ(waiter.steps, (std::vector<std::string>{"frame1"})) << "runs to its first wait at once";
  Frames(3);
  EXPECT_EQ(waiter.steps, (std::vector<std::string>{"frame1", "frame2", "done3"}));
}

TEST_F(RoutineTest, SecondsOfScaledTime) {
  struct Case {
    float timeScale;
    float wait;
    int frames;
    bool woke;
  };
  // Frames of 0.1 s real time.
  const Case cases[] = {{1.0f, 0.3f, 2, false}, {1.0f, 0.3f, 3, true},   {0.5f, 0.3f, 5, false},
                        {0.5f, 0.3f, 6, true},  {0.0f, 0.1f, 50, false}, {1.0f, 0.0f, 1, true}};
  for (const Case& c : cases) {
    Engine::Runtime rt;
    auto& w = rt.CreateObject("W").AddComponent<Waiter>();
    rt.clock().SetTimeScale(c.timeScale);
    w.StartRoutine(w.Seconds(c.wait));
    for (int i = 0; i < c.frames; ++i) {
      rt.Tick(0.1f);
    }
    EXPECT_EQ(w.steps.size() == 2, c.woke) << "scale " << c.timeScale << " wait " << c.wait << " frames " << c.frames;
  }
}

TEST_F(RoutineTest, StopByHandleAndStopOnDeactivateOrDestroy) {
  auto h1 = waiter.StartRoutine(waiter.Frames(10));
  EXPECT_TRUE(waiter.IsRoutineRunning(h1));
  waiter.StopRoutine(h1);
  EXPECT_FALSE(waiter.IsRoutineRunning(h1));
  waiter.StopRoutine(h1);  // stopping twice is harmless

  auto h2 = waiter.StartRoutine(waiter.Frames(10));
  waiter.sceneObject().SetActive(false);
  EXPECT_FALSE(waiter.IsRoutineRunning(h2));
  waiter.sceneObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(waiter.steps.size(), 2u) << "a stopped routine never resumes, also after reactivation";

  auto h3 = waiter.StartRoutine(waiter.Frames(10));
  waiter.SetEnabled(false);
  EXPECT_TRUE(waiter.IsRoutineRunning(h3)) << "disabling the component alone does not stop its routines";
  runtime.Destroy(waiter.sceneObject());
  runtime.Tick(0.1f);
  EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
  waiter.sceneObject().SetActive(false);
  auto h = waiter.StartRoutine(waiter.Frames(1));
  EXPECT_TRUE(h.IsNone());
  EXPECT_TRUE(logs.Contains("inactive"));
}

TEST_F(RoutineTest, AnErrorEndsTheRoutineAndIsLogged) {
  auto h = waiter.StartRoutine(waiter.Fails());
  Frames(2);
  EXPECT_FALSE(waiter.IsRoutineRunning(h));
  EXPECT_TRUE(logs.Contains("routine failed"));
}

// Routines that wait for frames and for seconds, and change from one to the other, still resume in the order they
// were started; one started during the pass waits for the next frame, and a stopped timer never fires.
class Ordered : public Engine::Behaviour {
 public:
  std::vector<std::string> log;

  Routine Frames(std::string name, int n) {
    for (int i = 0; i < n; ++i) {
      co_await WaitFrame{};
      Note(name);
    }
  }
  Routine SecondsThenFrames(std::string name, float s, int n) {
    co_await WaitSeconds{s};
    Note(name + "!");
    for (int i = 0; i < n; ++i) {
      co_await WaitFrame{};
      Note(name);
    }
  }
  Routine FramesThenSeconds(std::string name, float s) {
    co_await WaitFrame{};
    Note(name);
    co_await WaitSeconds{s};
    Note(name + "!");
  }
  Routine StartsAnother() {
    co_await WaitFrame{};
    Note("S");
    StartRoutine(Frames("new", 1));
  }
  // Resumes every frame; in `frame` it stops the routines named by `targets` (itself among them, maybe) after its
  // note.
  Routine Stops(std::string name, std::int64_t frame, std::vector<Engine::RoutineHandle>* targets) {
    for (;;) {
      co_await WaitFrame{};
      Note(name);
      if (clock().frameCount() == frame) {
        for (const Engine::RoutineHandle h : *targets) {
          StopRoutine(h);
        }
      }
    }
  }

 private:
  void Note(const std::string& name) { log.push_back(std::to_string(clock().frameCount()) + name); }
};

TEST_F(RoutineTest, ResumeOrderIsStartOrderWhateverTheWait) {
  auto& o = runtime.CreateObject("O").AddComponent<Ordered>();
  runtime.Tick(0.1f);                                  // frame 1
  o.StartRoutine(o.SecondsThenFrames("a", 0.25f, 2));  // due in frame 4, then frames 5 and 6
  o.StartRoutine(o.Frames("b", 6));
  o.StartRoutine(o.FramesThenSeconds("c", 0.1f));      // frame 2, then due in frame 3
  o.StartRoutine(o.SecondsThenFrames("d", 0.05f, 1));  // due in frame 2, then frame 3
  o.StartRoutine(o.StartsAnother());
  const auto stopped = o.StartRoutine(o.SecondsThenFrames("x", 0.15f, 1));
  o.StartRoutine(o.SecondsThenFrames("e", 0.25f, 1));  // due with a, after it
  o.StopRoutine(stopped);
  Frames(6);
  EXPECT_EQ(o.log, (std::vector<std::string>{"2b", "2c", "2d!", "2S", "3b", "3c!", "3d", "3new", "4a!", "4b", "4e!",
                                             "5a", "5b", "5e", "6a", "6b", "7b"}));
  EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

// A routine may stop others waiting for frames in the middle of a pass, those before it and those after it, and
// itself: none of them resumes again, and the others keep their order.
TEST_F(RoutineTest, StopsDuringAPassTakeEffectAtOnce) {
  auto& o = runtime.CreateObject("O").AddComponent<Ordered>();
  std::vector<Engine::RoutineHandle> targets;
  runtime.Tick(0.1f);  // frame 1
  targets.push_back(o.StartRoutine(o.Frames("before", 5)));
  const auto stopper = o.StartRoutine(o.Stops("s", 3, &targets));
  targets.push_back(o.StartRoutine(o.Frames("after", 5)));
  o.StartRoutine(o.Frames("kept", 3));
  targets.push_back(stopper);
  Frames(4);
  EXPECT_EQ(o.log, (std::vector<std::string>{"2before", "2s", "2after", "2kept", "3before", "3s", "3kept", "4kept"}));
  EXPECT_FALSE(o.IsRoutineRunning(stopper));
  EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

// Timers stopped while they wait never fire, whether they are many (and cleared out at once) or few (dropped as their
// time comes), also when a new routine waits in the slot one of them left; the others fire on time, in start order.
TEST_F(RoutineTest, TimersStoppedWhileTheyWaitNeverFire) {
  auto& o = runtime.CreateObject("O").AddComponent<Ordered>();
  std::vector<Engine::RoutineHandle> stopped;
  runtime.Tick(0.1f);  // frame 1
  for (int i = 0; i < 200; ++i) {
    stopped.push_back(o.StartRoutine(o.SecondsThenFrames("x", 0.25f, 0)));
  }
  o.StartRoutine(o.SecondsThenFrames("a", 0.15f, 0));
  for (const Engine::RoutineHandle h : stopped) {
    o.StopRoutine(h);
  }
  o.StartRoutine(o.SecondsThenFrames("b", 0.25f, 0));
  runtime.Tick(0.1f);  // frame 2
  stopped.clear();
  for (int i = 0; i < 3; ++i) {
    stopped.push_back(o.StartRoutine(o.SecondsThenFrames("y", 0.15f, 0)));
  }
  o.StartRoutine(o.SecondsThenFrames("c", 0.15f, 0));
  for (const Engine::RoutineHandle h : stopped) {
    o.StopRoutine(h);
  }
  Frames(4);
  EXPECT_EQ(o.log, (std::vector<std::string>{"3a!", "4b!", "4c!"}));
  EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

// Frames of routines alive together share the pool's slabs: more of them than one slab holds, each keeping its own
// locals across its waits, started and ended in waves so that blocks are reused out of order.
class Counter : public Engine::Behaviour {
 public:
  int wrong = 0;
  int finished = 0;
  Routine Count(int id, int frames) {
    int seen[8] = {id, id + 1, id + 2, id + 3, id + 4, id + 5, id + 6, id + 7};
    for (int i = 0; i < frames; ++i) {
      co_await WaitFrame{};
      for (int k = 0; k < 8; ++k) {
        wrong += seen[k] != id + k ? 1 : 0;
        seen[k] = id + k;
      }
    }
    ++finished;
  }
};

TEST_F(RoutineTest, ManyRoutinesAliveTogetherKeepTheirOwnFrames) {
  auto& c = runtime.CreateObject("C").AddComponent<Counter>();
  int started = 0;
  for (int wave = 0; wave < 4; ++wave) {
    for (int i = 0; i < 700; ++i, ++started) {
      c.StartRoutine(c.Count(started * 10, 1 + (started * 7) % 5));
    }
    Frames(2);
  }
  Frames(6);
  EXPECT_EQ(c.wrong, 0);
  EXPECT_EQ(c.finished, started);
  EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StatsCountResumptions) {
  waiter.StartRoutine(waiter.Frames(3));
  Frames(5);
  EXPECT_EQ(runtime.stats().routinesResumed, 3u);
}

}  // namespace
