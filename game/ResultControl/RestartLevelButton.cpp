/*
 * Forwards the button's call to the static restart that ResetLevel also uses.
 */
#include "game/ResultControl/RestartLevelButton.h"

#include "game/ResultControl/ResetLevel.h"

namespace Ostwick::ResultControl {

void RestartLevelButton::Restart() {
  ResetLevel::RestartLevel();
}

}  // namespace Ostwick::ResultControl
