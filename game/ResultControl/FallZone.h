#pragma once
#include "engine/core/Behaviour.h"
#include "game/Player/Interfaces/ITriggeredByPlayer.h"

namespace Ostwick::ResultControl {

// A volume under the lane: the player falling into it has lost. Not on the obstacle layer, so a teleport's line
// through it breaks nothing.
class FallZone : public Engine::Behaviour, public Player::Interfaces::ITriggeredByPlayer {
 public:
  void Interact() override;
};

}  // namespace Ostwick::ResultControl
