#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/ResultControl/LoseReaction.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::ResultControl {

// Shows the replay button after a loss and hides it again on the reset.
class ReplayButtonCreator : public LoseReaction {
 public:
  Engine::Ref<Engine::SceneObject> replayButton;

  void LoseGame() override;
  void ResetResult() override;

  static void Describe(Engine::Fields<ReplayButtonCreator>& f);
};

}  // namespace Ostwick::ResultControl
