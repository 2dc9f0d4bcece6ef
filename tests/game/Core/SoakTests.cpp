#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/FrameLoop.h"
#include "engine/app/IFramePresenter.h"
#include "engine/app/SceneList.h"
#include "engine/app/StateDump.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Core/LevelManager.h"
#include "game/GameTypes.h"
#include "tests/engine/assets/TempFolder.h"

namespace CoreTests {
namespace {

using Engine::Json;

// A whole number from the environment (scripts/soak raises them), else `fallback`.
int Setting(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

// Random touch for `frames` frames: holds of every length (charges, overloads), drags, taps, a second finger now and
// then; positions anywhere on the screen and a little beyond it.
Json RandomTouches(std::uint64_t seed, int frames) {
  Engine::Random random(seed);
  Json events = Json::array();
  for (int frame = random.Range(0, 30); frame < frames - 2;) {
    const int finger = random.Range(0, 9) == 0 ? 1 : 0;
    events.push_back({{"frame", frame},
                      {"finger", finger},
                      {"phase", "down"},
                      {"x", random.Range(-50.0f, 1130.0f)},
                      {"y", random.Range(-50.0f, 1970.0f)}});
    const int hold = random.Range(0, 3) == 0 ? random.Range(1, 4) : random.Range(5, 240);
    const int up = std::min(frame + hold, frames - 1);
    for (int move = frame + 1; move < up; move += random.Range(3, 20)) {
      events.push_back({{"frame", move},
                        {"finger", finger},
                        {"phase", "move"},
                        {"x", random.Range(-50.0f, 1130.0f)},
                        {"y", random.Range(-50.0f, 1970.0f)}});
    }
    events.push_back({{"frame", up}, {"finger", finger}, {"phase", "up"}});
    frame = up + random.Range(1, 90);
  }
  return {{"frames", frames}, {"events", events}};
}

// The first number that is not finite, by its JSON path; empty when there is none.
std::string FirstNonFinite(const Json& value, const std::string& path = "") {
  if (value.is_number_float()) {
    return std::isfinite(value.get<double>()) ? "" : path;
  }
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (auto found = FirstNonFinite(value[i], path + "/" + std::to_string(i)); !found.empty()) {
        return found;
      }
    }
  } else if (value.is_object()) {
    for (const auto& [key, item] : value.items()) {
      if (auto found = FirstNonFinite(item, path + "/" + key); !found.empty()) {
        return found;
      }
    }
  }
  return "";
}

// Looks at the whole state every so many frames and at the last one (a file dump would show NaN as null).
class StateWatcher : public Engine::IFramePresenter {
 public:
  StateWatcher(const Engine::LayerNames& layers, std::int64_t lastFrame) : _layers(layers), _lastFrame(lastFrame) {}
  void Present(Engine::Runtime& runtime, std::int64_t frame) override {
    if (!_bad.empty() || (frame % 500 != 0 && frame != _lastFrame)) {
      return;
    }
    const std::string found =
        FirstNonFinite(Engine::BuildStateDump({runtime, Engine::TypeRegistry::Shared(), _layers}));
    if (!found.empty()) {
      _bad = "frame " + std::to_string(frame) + ": " + found;
    }
  }
  const std::string& bad() const { return _bad; }

 private:
  const Engine::LayerNames& _layers;
  std::int64_t _lastFrame;
  std::string _bad;
};

// Every level of the scene list under random touch: no error logged, no number that is not finite in the state. Under
// the sanitizer build a report ends the test. scripts/soak runs it for long; the suite runs a short one.
TEST(SoakTest, EveryLevelHoldsUpUnderRandomTouch) {
  Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
  const int frames = Setting("OST_SOAK_FRAMES", 2000);
  const int seeds = Setting("OST_SOAK_SEEDS", 2);
  const std::filesystem::path content = std::filesystem::path(OST_SOURCE_DIR) / "content";
  const Engine::ProjectSettings project = Engine::ProjectSettings::Load(content / "project.json", "project.json");
  Engine::AssetDatabase assets(content, project.layers);
  const std::vector<std::string> levels = Engine::SceneList::ReadList(assets);
  TestSupport::TempFolder folder;
  Engine::LogRecorder log;
  std::int64_t soaked = 0;
  for (std::size_t level = 0; level < levels.size(); ++level) {
    for (int seed = 1; seed <= seeds; ++seed) {
      SCOPED_TRACE(levels[level] + ", seed " + std::to_string(seed));
      log.Clear();
      const std::string name = "level" + std::to_string(level) + "-seed" + std::to_string(seed);
      folder.Write(name + ".json", Engine::FormatJson(RandomTouches(static_cast<std::uint64_t>(seed), frames)));
      Engine::RunnerOptions o;
      o.headless = true;
      o.contentDir = content.string();
      o.sceneIndex = static_cast<int>(level);
      o.script = (folder.path() / (name + ".json")).string();
      o.dataDir = (folder.path() / (name + "-data")).string();
      o.seed = static_cast<std::uint64_t>(seed);
      StateWatcher watcher(project.layers, frames - 1);
      Engine::FrameLoop loop(o);
      loop.SetPresenter(&watcher);
      loop.SetSetup([](Engine::Runtime&, const Engine::ProjectSettings&) { Ostwick::Core::LevelManager::Reset(); });
      const Engine::RunReport report = loop.Run();
      soaked += report.frames;
      EXPECT_EQ(report.frames, frames);
      EXPECT_EQ(report.errors, 0u);
      for (const auto& line : log.lines()) {
        if (line.level == Engine::LogLevel::Error) {
          ADD_FAILURE() << line.text;
          break;
        }
      }
      EXPECT_EQ(watcher.bad(), "") << "a number in the state that is not finite";
    }
  }
  std::printf("soak: %lld frames over %zu levels and %d seeds\n", static_cast<long long>(soaked), levels.size(), seeds);
}

}  // namespace
}  // namespace CoreTests
