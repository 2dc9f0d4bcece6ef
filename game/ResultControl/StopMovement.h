#pragma once
#include "game/ResultControl/LoseReaction.h"

namespace Ostwick::ResultControl {

// Halts the runner where it lost; the reload that follows a replay starts it afresh, so there is nothing to undo.
class StopMovement : public LoseReaction {
 public:
  StopMovement() : LoseReaction(false) {}
  void LoseGame() override;
};

}  // namespace Ostwick::ResultControl
