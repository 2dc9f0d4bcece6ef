/*
 * Turns the command-line options into a setup callback that is handed the runtime later. Only two
 * flags are copied into it, so the callback does not depend on the options object still existing.
 */
#include "game/GameLaunch.h"

#include "game/Core/DebugManager.h"
#include "game/Core/LevelManager.h"
#include "game/Social/SocialSdk.h"

namespace Ostwick {

Engine::FrameLoop::Setup LaunchSetup(const Engine::RunnerOptions& options) {
  // Scene index 0 counts as chosen too, because the test is for presence and not for value.
  const bool sceneChosen = options.sceneIndex.has_value() || !options.sceneFile.empty();
  const bool debugKeys = options.debug;
  return [sceneChosen, debugKeys](Engine::Runtime& runtime, const Engine::ProjectSettings&) {
    runtime.Service<Core::DebugLaunch>().debugKeys = debugKeys;
    Core::LevelManager::Reset();
    if (sceneChosen) {
      Core::LevelManager::SkipStoredLevel();
    }
    Social::SocialSdk::BeginLaunch();
  };
}

}  // namespace Ostwick
