#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/Core/Utilities/Singleton.h"

namespace Ostwick::ResultControl {

// Decides whether a loss counts and tells the loss reactions; the replay tells them to undo it.
class ResultController : public Core::Utilities::Singleton<ResultController> {
 public:
  using ResultHandler = Engine::Delegate<void()>;

  Engine::Event<ResultHandler, ResultController> OnLosingGame{this, "OnLosingGame"};
  Engine::Event<ResultHandler, ResultController> OnResettingResults{this, "OnResettingResults"};

  // Ignored while the level is already lost or the debug manager makes the player invincible.
  void LoseGame();
  void ResetResults();
};

}  // namespace Ostwick::ResultControl
