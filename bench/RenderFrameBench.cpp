// bench-deps: engine_app engine_render engine_ui engine_samples
// The renderer's cost per frame at a phone's 1080x1920 for the demo scene with 0, 500, 2,000 and 5,000 debris cubes.
// Each iteration moves every cube (so their matrices are rebuilt, as in play), then times Renderer::Render (our
// gathering, culling, sorting and packing plus the OpenGL calls that queue the work); the GPU's own work (llvmpipe's
// rasterisation) is waited out with the timer paused. Counters: draw calls, the part spent in our preparation code
// (mean and median of the frames), and heap allocations per frame (the UI's layout and draw list included).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/HeadlessContext.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneNode.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "samples/DemoScene.h"
#include "support/AllocationCounter.h"
#include "support/AllocationScope.h"

namespace {

using namespace Engine;

constexpr int Width = 1080;
constexpr int Height = 1920;

// The demo scene with `cubes` debris cubes, a phone-sized target and a renderer, one frame in. Needs a current GL
// context.
struct DemoFrame {
  explicit DemoFrame(int cubes) : target(Width, Height) {
    Screen::Of(runtime).SetSize(Width, Height);
    runtime.LoadSceneNow([cubes](Runtime& rt) { Samples::BuildDemoScene(rt, {cubes, true}); });
    runtime.Tick(1.0f / 60.0f);
  }
  OffscreenTarget target;
  Renderer renderer;
  Runtime runtime;
};

void BM_RenderFrame(benchmark::State& state) {
  std::string error;
  auto context = HeadlessContext::Create(&error);
  if (context == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  DemoFrame demo(static_cast<int>(state.range(0)));
  OffscreenTarget& target = demo.target;
  Renderer& renderer = demo.renderer;
  Runtime& runtime = demo.runtime;

  std::vector<SceneNode*> debris;
  if (SceneObject* root = runtime.FindObject("Debris")) {
    debris = root->node().children();
  }
  UiDrawList overlay;
  const auto frame = [&](int n) {
    for (std::size_t i = 0; i < debris.size(); ++i) {
      SceneNode* d = debris[i];
      const Vec3 p = d->localPosition();
      d->SetLocalPosition({p.x, p.y, p.z + 0.01f * std::sin(static_cast<float>(n + static_cast<int>(i)))});
    }
    UiSystem::Of(runtime).Draw(runtime, Screen::Of(runtime), overlay);
  };
  for (int warm = 0; warm < 3; ++warm) {
    frame(warm);
    renderer.Render(runtime, Width, Height, target.framebuffer(), &overlay);
    renderer.Finish();
  }

  double prepare = 0.0;
  // Each frame's own figure too: on a shared machine one preempted frame moves the mean of twenty, not the median.
  std::vector<double> prepares;
  prepares.reserve(static_cast<std::size_t>(state.max_iterations));
  std::uint64_t allocations = 0;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::uint64_t before = Bench::AllocationCount();
    frame(++n);
    state.ResumeTiming();
    renderer.Render(runtime, Width, Height, target.framebuffer(), &overlay);
    state.PauseTiming();
    allocations += Bench::AllocationCount() - before;
    prepare += renderer.stats().prepareMilliseconds;
    prepares.push_back(renderer.stats().prepareMilliseconds);
    renderer.Finish();
    state.ResumeTiming();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["mesh_instances"] = renderer.stats().meshInstances;
  state.counters["prepare_ms"] = prepare / iterations;
  std::sort(prepares.begin(), prepares.end());
  state.counters["prepare_median_ms"] = prepares[prepares.size() / 2];
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
}

BENCHMARK(BM_RenderFrame)
    ->Arg(0)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The preparation alone, without a GL context: the render queue of the main camera's view built from the demo
// scene, with every cube moved before each build, as in play. What the renderer's prepare_ms spends most of.
void BM_RenderQueueBuild(benchmark::State& state) {
  Runtime runtime;
  Screen::Of(runtime).SetSize(Width, Height);
  const int cubes = static_cast<int>(state.range(0));
  runtime.LoadSceneNow([cubes](Runtime& rt) { Samples::BuildDemoScene(rt, {cubes, true}); });
  runtime.Tick(1.0f / 60.0f);
  const Camera* camera = runtime.FindFirstActive<Camera>();
  if (camera == nullptr) {
    state.SkipWithError("the demo scene has no camera");
    return;
  }
  const Mat4 viewProj = camera->ProjectionMatrix(static_cast<float>(Width) / Height) * camera->worldToCameraMatrix();
  std::vector<SceneNode*> debris;
  if (SceneObject* root = runtime.FindObject("Debris")) {
    debris = root->node().children();
  }
  RenderQueue queue;
  int n = 0;
  Bench::AllocationScope allocations(state);
  for (auto _ : state) {
    ++n;
    for (std::size_t i = 0; i < debris.size(); ++i) {
      const Vec3 p = debris[i]->localPosition();
      debris[i]->SetLocalPosition({p.x, p.y, p.z + 0.01f * std::sin(static_cast<float>(n + static_cast<int>(i)))});
    }
    queue.Build(&runtime, viewProj, camera->position(), RenderQueue::Pass::Camera);
    benchmark::DoNotOptimize(queue.instances().data());
  }
  state.counters["instances"] = static_cast<double>(queue.instances().size());
  state.counters["batches"] = static_cast<double>(queue.batches().size());
}

BENCHMARK(BM_RenderQueueBuild)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The whole frame as a screenshot run sees it: Render plus the wait for llvmpipe to finish drawing.
void BM_RenderFrameWithGpu(benchmark::State& state) {
  std::string error;
  auto context = HeadlessContext::Create(&error);
  if (context == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  DemoFrame demo(static_cast<int>(state.range(0)));
  OffscreenTarget& target = demo.target;
  Renderer& renderer = demo.renderer;
  Runtime& runtime = demo.runtime;
  UiDrawList overlay;
  UiSystem::Of(runtime).Draw(runtime, Screen::Of(runtime), overlay);
  for (auto _ : state) {
    renderer.Render(runtime, Width, Height, target.framebuffer(), &overlay);
    renderer.Finish();
  }
  state.counters["draw_calls"] = renderer.stats().drawCalls;
}

BENCHMARK(BM_RenderFrameWithGpu)->Arg(0)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
