/*
 * Takes over the player's movement at a loss, then clears the velocity the body still has.
 */
#include "game/ResultControl/StopMovement.h"

#include "game/Player/PlayerMovement.h"

namespace Ostwick::ResultControl {

void StopMovement::LoseGame() {
  Player::PlayerMovement& movement = *Player::PlayerMovement::I;
  movement.SetMovementOverriden(true);
  movement.rb->SetVelocity({0.0f, 0.0f, 0.0f});
}

}  // namespace Ostwick::ResultControl
