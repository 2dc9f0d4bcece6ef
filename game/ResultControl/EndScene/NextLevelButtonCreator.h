#pragma once
#include "game/ResultControl/EndScene/EndReaction.h"

namespace Ostwick::ResultControl::EndScene {

// Shows the win panel with its next-level button. Set directly, not through the UI manager, so the start panel keeps
// its state.
class NextLevelButtonCreator : public EndReaction {
 protected:
  void OnEndingLevel() override;
};

}  // namespace Ostwick::ResultControl::EndScene
