/*
 * Replaces the player body's whole velocity once on start: forward becomes startingSpeed, sideways
 * and vertical speed become zero.
 */
#include "game/Player/GiveStartingSpeed.h"

#include "engine/assets/Fields.h"
#include "game/Player/PlayerMovement.h"

namespace Ostwick::Player {

void GiveStartingSpeed::Describe(Engine::Fields<GiveStartingSpeed>& f) {
  f.Add("startingSpeed", &GiveStartingSpeed::startingSpeed);
}

void GiveStartingSpeed::OnStart() {
  PlayerMovement::I->rb->SetVelocity({0.0f, 0.0f, startingSpeed});
}

}  // namespace Ostwick::Player
