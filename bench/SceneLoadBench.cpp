// bench-deps: game
// Loading through the game's own frame loop and content (headless, no picture): the start-up of a run up to the end
// of its first frame (project settings, assets, the scene list, the first level built and started), and the replay
// of the first level (the restart a player asks for: the running scene torn down, the level read and built again,
// and its first frames, in which the level's objects start and its debris pool is filled).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/app/FrameLoop.h"
#include "engine/app/IFramePresenter.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/Core/LevelManager.h"
#include "game/GameTypes.h"
#include "support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ReplayCount = 20;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A fresh, empty folder for the stored settings of one benchmark.
struct DataFolder {
  DataFolder() : path(std::filesystem::temp_directory_path() / ("scene-load-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  std::filesystem::path path;
};

// A headless run of the first level, as the game executable makes it.
Engine::RunReport RunLevel1(const DataFolder& data, int frames, Engine::IFramePresenter& presenter) {
  Engine::RunnerOptions options;
  options.headless = true;
  options.sceneIndex = 0;
  options.frames = frames;
  options.dataDir = data.path.string();
  Engine::FrameLoop loop(options);
  loop.SetPresenter(&presenter);
  loop.SetSetup([](Engine::Runtime&, const Engine::ProjectSettings&) { Ostwick::Core::LevelManager::Reset(); });
  return loop.Run();
}

void Prepare() {
  Engine::Log::SetEcho(false);
  Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
}

// Notes when the first frame is done.
class FirstFrame final : public Engine::IFramePresenter {
 public:
  void Present(Engine::Runtime&, std::int64_t frame) override {
    if (frame == 0) {
      done = Clock::now();
    }
  }
  Clock::time_point done;
};

void BM_StartUpToFirstFrame(benchmark::State& state) {
  Prepare();
  DataFolder data;
  for (auto _ : state) {
    FirstFrame presenter;
    const auto start = Clock::now();
    const Engine::RunReport report = RunLevel1(data, 1, presenter);
    state.SetIterationTime(std::chrono::duration<double>(presenter.done - start).count());
    if (report.errors != 0) {
      state.SkipWithError("the run logged errors");
      return;
    }
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Restarts the level every few frames and times, for each replay, the frame at whose end the old scene goes and the
// new one is built, and the frames after it until the level plays as usual again.
class Replays final : public Engine::IFramePresenter {
 public:
  static constexpr int Every = 12;
  static constexpr int SettleFrames = 3;  // the new scene's starts, then the pool filled a frame later

  explicit Replays(int count) : _count(count) {
    switchMs.reserve(static_cast<std::size_t>(count));
    settleMs.reserve(static_cast<std::size_t>(count));
  }
  static int FramesFor(int count) { return (count + 1) * Every; }

  void BeforeFrame(Engine::Runtime&, std::int64_t) override {
    _frameStart = Clock::now();
    _allocationsBefore = Bench::AllocationCount();
  }
  void Present(Engine::Runtime&, std::int64_t frame) override {
    const double ms = Milliseconds(Clock::now() - _frameStart);
    const int phase = static_cast<int>(frame % Every);
    if (frame >= Every && phase == 1) {
      switchMs.push_back(ms);
      allocations += Bench::AllocationCount() - _allocationsBefore;
    } else if (frame >= Every && phase > 1 && phase <= 1 + SettleFrames) {
      settleMs.back() += ms;
    }
    if (phase == 0 && frame > 0 && static_cast<int>(switchMs.size()) < _count) {
      // Asked between frames: the next frame ends with the switch.
      Ostwick::Core::LevelManager::RestartLevel();
      settleMs.push_back(0.0);
    }
  }

  std::vector<double> switchMs;
  std::vector<double> settleMs;
  std::uint64_t allocations = 0;

 private:
  int _count;
  Clock::time_point _frameStart;
  std::uint64_t _allocationsBefore = 0;
};

double Median(std::vector<double> v) {
  if (v.empty()) {
    return 0.0;
  }
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_Level1Replay(benchmark::State& state) {
  Prepare();
  DataFolder data;
  Replays replays(ReplayCount);
  const Engine::RunReport report = RunLevel1(data, Replays::FramesFor(ReplayCount), replays);
  if (report.errors != 0 || replays.switchMs.size() != static_cast<std::size_t>(ReplayCount)) {
    state.SkipWithError("the replays did not all run, or the run logged errors");
    return;
  }
  // Measured in one run of the loop above; the benchmark's iterations hand out the replays one by one.
  std::size_t i = 0;
  for (auto _ : state) {
    state.SetIterationTime((replays.switchMs[i] + replays.settleMs[i]) / 1e3);
    ++i;
  }
  state.counters["switch_median_ms"] = Median(replays.switchMs);
  state.counters["settle_median_ms"] = Median(replays.settleMs);
  state.counters["switch_max_ms"] = *std::max_element(replays.switchMs.begin(), replays.switchMs.end());
  state.counters["allocs/switch"] = static_cast<double>(replays.allocations) / ReplayCount;
}
BENCHMARK(BM_Level1Replay)->Iterations(ReplayCount)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
