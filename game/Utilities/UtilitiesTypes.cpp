/*
 * Enters the small utility components into the given registry under the names that scene files
 * use.
 */
#include "game/Utilities/UtilitiesTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Utilities/DisableAfterTime.h"
#include "game/Utilities/DisableRendererAtStart.h"
#include "game/Utilities/RotateContinuously.h"
#include "game/Utilities/SetStartingSpeed.h"
#include "game/Utilities/SleepRigidbodyOnStart.h"

namespace Ostwick::Utilities {

void RegisterUtilitiesTypes(Engine::TypeRegistry& registry) {
  // Each string has to match what the scenes contain, and a further utility needs both its include
  // and its line here to be registered by this call.
  registry.AddComponent<DisableAfterTime>("DisableAfterTime");
  registry.AddComponent<DisableRendererAtStart>("DisableRendererAtStart");
  registry.AddComponent<RotateContinuously>("RotateContinuously");
  registry.AddComponent<SetStartingSpeed>("SetStartingSpeed");
  registry.AddComponent<SleepRigidbodyOnStart>("SleepRigidbodyOnStart");
}

}  // namespace Ostwick::Utilities
