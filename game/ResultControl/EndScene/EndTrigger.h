#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/Player/Interfaces/ITriggeredByPlayer.h"

namespace Ostwick::ResultControl::EndScene {

// The end of a level: the player entering its volume wins, and the reactions on the same object say so.
class EndTrigger : public Engine::Behaviour, public Player::Interfaces::ITriggeredByPlayer {
 public:
  using EndHandler = Engine::Delegate<void()>;

  Engine::Event<EndHandler, EndTrigger> OnEndingLevel{this, "OnEndingLevel"};

  void Interact() override { OnEndingLevel.Raise(); }
};

}  // namespace Ostwick::ResultControl::EndScene
