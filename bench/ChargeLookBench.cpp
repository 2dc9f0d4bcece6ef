// bench-deps: game
// What a charge frame costs the look of the charge, on the charge-look test lane (the shared set-up as every level has
// it): the ghost's vote (the short-charge and the obstacle providers), dressing the ghost, tinting the blocks the
// landing falls into and giving the last ones their own look back, and the ground line. The landing alternates between
// a wall block and the clear lane, so every frame both restores and tints.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/app/ProjectPhysics.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/TeleportSystem/Previews/PreviewManager.h"
#include "support/AllocationScope.h"

namespace {

using Ostwick::TeleportSystem::Previews::PreviewManager;

void PreviewChargeFrame(benchmark::State& state) {
  Engine::LogRecorder quiet;
  Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
  const std::filesystem::path content = std::filesystem::path(OST_BENCH_SOURCE_DIR) / "content";
  const auto settings = Engine::ProjectSettings::Load(content / "project.json", "project.json");
  Engine::Runtime runtime;
  Engine::PhysicsWorld physics(runtime, Engine::ToPhysicsSettings(settings));
  Engine::AssetDatabase assets(content, settings.layers);
  Engine::SceneLoader loader(assets);
  runtime.LoadSceneNow(Engine::SceneLoader::Builder(loader.Prepare("scenes/ChargeLookTest.json")));
  runtime.Tick(1.0f / 60);
  PreviewManager& previews = *PreviewManager::I;
  const Engine::Vec3 onTheWall{0, 0.5f, 14};
  const Engine::Vec3 clear{0, 0.5f, 10};
  previews.PreviewOnChargeStart();
  previews.PreviewOnCharge(onTheWall, true);  // warm-up: each block records its own look once
  previews.PreviewOnCharge(clear, true);
  bool wall = false;
  {
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
      wall = !wall;
      previews.PreviewOnCharge(wall ? onTheWall : clear, true);
    }
  }
  previews.PreviewOnRelease(1.0f);
}
BENCHMARK(PreviewChargeFrame);

}  // namespace

BENCHMARK_MAIN();
