/*
 * Pairs the scene reload with the reset of the loss state; if the target of one step is missing,
 * the other still runs.
 */
#include "game/ResultControl/ResetLevel.h"

#include "engine/app/SceneList.h"
#include "engine/core/Runtime.h"
#include "game/ResultControl/ResultController.h"

namespace Ostwick::ResultControl {

void ResetLevel::RestartLevel() {
  if (Engine::SceneList* scenes = Engine::SceneList::Of(Engine::Runtime::Running())) {
    scenes->ReloadActiveScene();
  }
  if (ResultController* results = ResultController::I.Get()) {
    results->ResetResults();
  }
}

}  // namespace Ostwick::ResultControl
