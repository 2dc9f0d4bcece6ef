#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ResultControl/EndScene/EndTrigger.h"

namespace Ostwick::ResultControl::EndScene {

// A reaction to the end of the level: hears the EndTrigger of its own object from start to destroy. Without one
// it has nothing to hear and does nothing.
class EndReaction : public Engine::Behaviour {
 protected:
  virtual void OnEndingLevel() = 0;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void HandleEnd() { OnEndingLevel(); }

  Engine::Ref<EndTrigger> _endTrigger;
};

}  // namespace Ostwick::ResultControl::EndScene
