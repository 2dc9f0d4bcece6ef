#pragma once
#include "game/ResultControl/EndScene/EndReaction.h"

namespace Ostwick::ResultControl::EndScene {

// The camera stays where it was when the level was won and watches the ball run on.
class CameraStopFollowing : public EndReaction {
 protected:
  void OnEndingLevel() override;
};

}  // namespace Ostwick::ResultControl::EndScene
