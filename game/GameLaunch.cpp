#include "game/GameLaunch.h"

#include "game/Core/LevelManager.h"
#include "game/Social/SocialSdk.h"

namespace Ostwick {

Engine::FrameLoop::Setup LaunchSetup(const Engine::RunnerOptions& options) {
  const bool sceneChosen = options.sceneIndex.has_value() || !options.sceneFile.empty();
  return [sceneChosen](Engine::Runtime&, const Engine::ProjectSettings&) {
    Core::LevelManager::Reset();
    if (sceneChosen) {
      Core::LevelManager::SkipStoredLevel();
    }
    Social::SocialSdk::BeginLaunch();
  };
}

}  // namespace Ostwick
