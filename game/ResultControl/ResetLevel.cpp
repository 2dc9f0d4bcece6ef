#include "game/ResultControl/ResetLevel.h"

#include "engine/app/SceneList.h"
#include "game/ResultControl/ResultController.h"

namespace Ostwick::ResultControl {

void ResetLevel::RestartLevel() {
  if (Engine::SceneList* scenes = Engine::SceneList::Current()) {
    scenes->ReloadActiveScene();
  }
  if (ResultController* results = ResultController::I.Get()) {
    results->ResetResults();
  }
}

}  // namespace Ostwick::ResultControl
