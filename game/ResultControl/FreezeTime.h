#pragma once
#include "game/ResultControl/LoseReaction.h"

namespace Ostwick::ResultControl {

// Stops time on a loss; the reset brings back normal time, its fixed step included, which a loss in the middle of a
// charge would otherwise leave at the slow-motion step.
class FreezeTime : public LoseReaction {
 public:
  void LoseGame() override;
  void ResetResult() override;
};

}  // namespace Ostwick::ResultControl
