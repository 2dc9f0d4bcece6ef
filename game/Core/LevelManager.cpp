#include "game/Core/LevelManager.h"

#include <fmt/format.h>

#include "engine/app/SceneList.h"
#include "engine/app/StoredSettings.h"
#include "engine/core/Error.h"

namespace Ostwick::Core {

void LevelManager::LoadLevel(int sceneIndex) {
  Engine::SceneList* scenes = Engine::SceneList::Current();
  const int count = scenes != nullptr ? scenes->sceneCount() : 0;
  if (sceneIndex < 0 || sceneIndex >= count) {
    throw Engine::Error(fmt::format("{0} Out of build range", sceneIndex));
  }
  _currentSceneIndex = sceneIndex;
  if (Engine::StoredSettings* settings = Engine::StoredSettings::Current()) {
    settings->SetInt(LevelKey, sceneIndex);
  }
  scenes->LoadScene(sceneIndex);
}

void LevelManager::RestartLevel() {
  if (Engine::SceneList* scenes = Engine::SceneList::Current()) {
    scenes->LoadScene(_currentSceneIndex);
  }
  OnResetLevel.Raise();
}

void LevelManager::GetLevelFromMemory() {
  if (_gameStarted) {
    return;
  }
  _gameStarted = true;
  if (_currentSceneIndex != 0) {
    return;
  }
  const Engine::StoredSettings* settings = Engine::StoredSettings::Current();
  const int stored = settings != nullptr ? settings->GetInt(LevelKey, 0) : 0;
  if (stored != _currentSceneIndex) {
    SetCurrentSceneIndex(stored);
    LoadLevel(stored);
  }
}

void LevelManager::Reset() {
  _currentSceneIndex = 0;
  _gameStarted = false;
}

}  // namespace Ostwick::Core
