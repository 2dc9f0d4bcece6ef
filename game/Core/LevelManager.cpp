/*
 * Changes levels through the running runtime's scene list and remembers the choice in its
 * settings. The level methods share one LevelState per runtime, reached through State().
 */
#include "game/Core/LevelManager.h"

#include <fmt/format.h>

#include "engine/app/SceneList.h"
#include "engine/app/StoredSettings.h"
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"

namespace Ostwick::Core {

LevelManager::LevelState& LevelManager::State() {
  if (Engine::Runtime* r = Engine::Runtime::Running()) {
    return r->Service<LevelState>();
  }
  thread_local LevelState scratch;
  // Cleared on each call, so outside a runtime a write is gone by the next call.
  scratch = {};
  return scratch;
}

void LevelManager::LoadLevel(int sceneIndex) {
  Engine::Runtime* runtime = Engine::Runtime::Running();
  Engine::SceneList* scenes = Engine::SceneList::Of(runtime);
  // Without a scene list the count is 0, so every index is refused and scenes is not null below
  // the check.
  const int count = scenes != nullptr ? scenes->sceneCount() : 0;
  if (sceneIndex < 0 || sceneIndex >= count) {
    throw Engine::Error(fmt::format("{0} Out of build range", sceneIndex));
  }
  State().currentSceneIndex = sceneIndex;
  if (Engine::StoredSettings* settings = Engine::StoredSettings::Of(*runtime)) {
    settings->SetInt(LevelKey, sceneIndex);
  }
  scenes->LoadScene(sceneIndex);
}

void LevelManager::RestartLevel() {
  if (Engine::SceneList* scenes = Engine::SceneList::Of(Engine::Runtime::Running())) {
    scenes->LoadScene(State().currentSceneIndex);
  }
  OnResetLevel.Raise();
}

void LevelManager::GetLevelFromMemory() {
  LevelState& state = State();
  if (state.gameStarted) {
    return;
  }
  // Set before loading, so the GameManager of the loaded scene does not restore again.
  state.gameStarted = true;
  // A nonzero index means a level was already chosen, and it wins over the stored one.
  if (state.currentSceneIndex != 0) {
    return;
  }
  const Engine::StoredSettings* settings = Engine::StoredSettings::Of(Engine::Runtime::Running());
  const int stored = settings != nullptr ? settings->GetInt(LevelKey, 0) : 0;
  if (stored != state.currentSceneIndex) {
    SetCurrentSceneIndex(stored);
    LoadLevel(stored);
  }
}

void LevelManager::Reset() {
  State() = {};
}

}  // namespace Ostwick::Core
