// bench-deps: engine_core
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "support/AllocationCounter.h"
#include "support/AllocationScope.h"

namespace {

using Bench::AllocationScope;

using Handler = Engine::Delegate<void(float)>;

struct Publisher {
  Engine::Event<Handler, Publisher> OnValue{"Publisher", "OnValue"};
  void Raise(float v) { OnValue.Raise(v); }
};

// Adding up the values gives each handler call a result that can be observed after the loop.
struct Receiver {
  float sum = 0.0f;
  void Handle(float v) { sum += v; }
};

// Measures one raise against 1, 8 and 64 subscribers, so the cost per subscriber can be told from
// the fixed cost of a raise.
void RaiseEvent(benchmark::State& state) {
  Publisher p;
  // Sized once, before subscribing: each subscription takes a receiver's address, which a growing
  // vector would change.
  std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
  for (Receiver& r : receivers) {
    p.OnValue.Subscribe<&Receiver::Handle>(&r);
  }
  p.Raise(1.0f);  // warm-up: the snapshot buffer takes its size once
  {
    AllocationScope allocations(state);
    for (auto _ : state) {
      p.Raise(1.0f);
    }
  }
  benchmark::DoNotOptimize(receivers.front().sum);
}
BENCHMARK(RaiseEvent)->Arg(1)->Arg(8)->Arg(64);

// Two routine shapes: Loop suspends again after every resume and never finishes, while Once ends
// when it is resumed from its single wait.
class Sleeper : public Engine::Behaviour {
 public:
  Engine::Routine Loop() {
    for (;;) {
      co_await Engine::WaitFrame{};
    }
  }
  Engine::Routine Once() { co_await Engine::WaitFrame{}; }
};

// One iteration is one tick over 10000 waiting routines, so a time of 500 microseconds would mean
// 50 nanoseconds per routine.
void ResumeRoutines(benchmark::State& state) {
  Engine::Runtime runtime;
  auto& s = runtime.CreateObject("S").AddComponent<Sleeper>();
  for (int i = 0; i < 10000; ++i) {
    s.StartRoutine(s.Loop());
  }
  // Run before the allocation scope opens, so that first-tick work stays out of the measurement.
  runtime.Tick(0.016f);
  {
    AllocationScope allocations(state);
    for (auto _ : state) {
      runtime.Tick(0.016f);
    }
  }
  state.counters["routines"] = 10000;
}
BENCHMARK(ResumeRoutines)->Unit(benchmark::kMicrosecond);

// Covers the whole life of a short routine, start, wait and finish, where ResumeRoutines starts
// its routines outside the timed loop.
void StartAndFinishRoutines(benchmark::State& state) {
  Engine::Runtime runtime;
  auto& s = runtime.CreateObject("S").AddComponent<Sleeper>();
  auto cycle = [&] {
    for (int i = 0; i < 10000; ++i) {
      s.StartRoutine(s.Once());
    }
    runtime.Tick(0.016f);
  };
  cycle();  // warm-up fills the frame pool and the scheduler's slots
  {
    AllocationScope allocations(state);
    for (auto _ : state) {
      cycle();
    }
  }
}
BENCHMARK(StartAndFinishRoutines)->Unit(benchmark::kMicrosecond);

class Payload : public Engine::Behaviour {
 public:
  int value = 0;
  // The base class copies its own fields first. The cast is unchecked, so the original must be a
  // Payload.
  void CopyFieldsFrom(const Engine::Component& original) override {
    Behaviour::CopyFieldsFrom(original);
    value = static_cast<const Payload&>(original).value;
  }
};

// Each iteration creates 10000 objects from one template, ticks, destroys every root and ticks
// again; both ticks are part of the measured time.
void InstantiateAndDestroy(benchmark::State& state) {
  Engine::ObjectTemplate tpl("Cube");
  tpl.root().AddComponent<Payload>().value = 3;
  Engine::Runtime runtime;
  {
    AllocationScope allocations(state);
    for (auto _ : state) {
      for (int i = 0; i < 10000; ++i) {
        runtime.Instantiate(tpl, {0, 0, static_cast<float>(i)}, Engine::Quat::Identity());
      }
      runtime.Tick(0.016f);
      // Loops over a copy of the root list, so that destroying objects cannot disturb the
      // iteration. The copy is made inside the timed loop.
      for (Engine::SceneObject* root : std::vector<Engine::SceneObject*>(runtime.rootObjects())) {
        runtime.Destroy(*root);
      }
      runtime.Tick(0.016f);
    }
  }
  state.counters["objects"] = 10000;
}
BENCHMARK(InstantiateAndDestroy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
