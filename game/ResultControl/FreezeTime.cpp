/*
 * Sets the time scale to zero on a loss and leaves restoring it to GameTime.
 */
#include "game/ResultControl/FreezeTime.h"

#include "engine/core/Clock.h"
#include "game/Core/GameTime.h"

namespace Ostwick::ResultControl {

void FreezeTime::LoseGame() {
  clock().SetTimeScale(0.0f);
}

void FreezeTime::ResetResult() {
  Core::GameTime::SetNormal(clock());
}

}  // namespace Ostwick::ResultControl
