/*
 * Lists the player's component types for the registry, one call each, pairing a C++ type with a
 * text name. The text is separate from the class, so renaming a class leaves existing scenes
 * readable as long as its text stays the same. A new player component needs its own include and
 * call here before a scene can name it.
 */
#include "game/Player/PlayerTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Player/Effects/AscendOnCharge.h"
#include "game/Player/Effects/CreateMinispheres.h"
#include "game/Player/Effects/RotateFasterOnCharge.h"
#include "game/Player/Effects/ShakeOnCharge.h"
#include "game/Player/GiveStartingSpeed.h"
#include "game/Player/PlayerAnimations.h"
#include "game/Player/PlayerCollisions.h"
#include "game/Player/PlayerController.h"
#include "game/Player/PlayerMovement.h"
#include "game/Player/PlayerStates.h"
#include "game/Player/RotationEffect.h"

namespace Ostwick::Player {

void RegisterPlayerTypes(Engine::TypeRegistry& registry) {
  registry.AddComponent<PlayerMovement>("PlayerMovement");
  registry.AddComponent<GiveStartingSpeed>("GiveStartingSpeed");
  registry.AddComponent<PlayerCollisions>("PlayerCollisions");
  registry.AddComponent<PlayerStates>("PlayerStates");
  registry.AddComponent<PlayerAnimations>("PlayerAnimations");
  registry.AddComponent<PlayerController>("PlayerController");
  registry.AddComponent<RotationEffect>("RotationEffect");
  // The effects live in a nested namespace, but their registered names leave it out.
  registry.AddComponent<Effects::AscendOnCharge>("AscendOnCharge");
  registry.AddComponent<Effects::RotateFasterOnCharge>("RotateFasterOnCharge");
  registry.AddComponent<Effects::ShakeOnCharge>("ShakeOnCharge");
  registry.AddComponent<Effects::CreateMinispheres>("CreateMinispheres");
}

}  // namespace Ostwick::Player
