/*
 * Passes the player's entry on as a loss, or ignores it without a result controller.
 */
#include "game/ResultControl/FallZone.h"

#include "game/ResultControl/ResultController.h"

namespace Ostwick::ResultControl {

void FallZone::Interact() {
  if (ResultController* results = ResultController::I.Get()) {
    results->LoseGame();
  }
}

}  // namespace Ostwick::ResultControl
