/*
 * Starts a routine that waits for disableTime and then deactivates the whole object.
 */
#include "game/Utilities/DisableAfterTime.h"

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"

namespace Ostwick::Utilities {

void DisableAfterTime::Describe(Engine::Fields<DisableAfterTime>& f) {
  f.Add("disableTime", &DisableAfterTime::disableTime);
}

void DisableAfterTime::OnStart() {
  StartRoutine(DisableLater());
}

Engine::Routine DisableAfterTime::DisableLater() {
  // The time is read as the wait begins; changing disableTime later does not alter it.
  co_await Engine::WaitSeconds{disableTime};
  sceneObject().SetActive(false);
}

}  // namespace Ostwick::Utilities
