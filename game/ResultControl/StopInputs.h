#pragma once
#include "game/ResultControl/LoseReaction.h"

namespace Ostwick::ResultControl {

// No touch reaches the game from a loss until the reset.
class StopInputs : public LoseReaction {
 public:
  void LoseGame() override;
  void ResetResult() override;
};

}  // namespace Ostwick::ResultControl
