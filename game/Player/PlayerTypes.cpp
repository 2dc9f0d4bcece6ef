#include "game/Player/PlayerTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Player/GiveStartingSpeed.h"
#include "game/Player/PlayerCollisions.h"
#include "game/Player/PlayerMovement.h"

namespace Ostwick::Player {

void RegisterPlayerTypes(Engine::TypeRegistry& registry) {
  registry.AddComponent<PlayerMovement>("PlayerMovement");
  registry.AddComponent<GiveStartingSpeed>("GiveStartingSpeed");
  registry.AddComponent<PlayerCollisions>("PlayerCollisions");
}

}  // namespace Ostwick::Player
