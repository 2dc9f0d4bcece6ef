/*
 * Loads the scene after the current one, wrapping round at the end of the list.
 */
#include "game/ResultControl/NextLevel.h"

#include "engine/app/SceneList.h"
#include "game/Core/LevelManager.h"

namespace Ostwick::ResultControl {

void NextLevel::GoToNextLevel() {
  const Engine::SceneList* scenes = Engine::SceneList::Of(runtime());
  const int count = scenes != nullptr ? scenes->sceneCount() : 0;
  // An empty or missing list leaves here, since the modulo below would divide by zero.
  if (count == 0) {
    return;
  }
  Core::LevelManager::LoadLevel((Core::LevelManager::CurrentSceneIndex() + 1) % count);
}

}  // namespace Ostwick::ResultControl
