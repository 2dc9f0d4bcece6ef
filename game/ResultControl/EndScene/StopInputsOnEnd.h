#pragma once
#include "game/ResultControl/EndScene/EndReaction.h"

namespace Ostwick::ResultControl::EndScene {

// No touch reaches the game once the level is won.
class StopInputsOnEnd : public EndReaction {
 protected:
  void OnEndingLevel() override;
};

}  // namespace Ostwick::ResultControl::EndScene
