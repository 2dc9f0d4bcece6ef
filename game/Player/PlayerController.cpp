/*
 * Stores its own object as the player only when Register returns true; otherwise the reference
 * stays unchanged.
 */
#include "game/Player/PlayerController.h"

#include "engine/assets/Fields.h"

namespace Ostwick::Player {

void PlayerController::Describe(Engine::Fields<PlayerController>& f) {
  f.State("player", &PlayerController::player);
}

void PlayerController::OnCreate() {
  if (Register()) {
    player = &sceneObject();
  }
}

}  // namespace Ostwick::Player
