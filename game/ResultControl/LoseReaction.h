#pragma once
#include "engine/core/Behaviour.h"
#include "game/ResultControl/Interfaces/ILoseResult.h"

namespace Ostwick::ResultControl {

// A reaction to losing: subscribes LoseGame (and, unless told otherwise, ResetResult) to the result controller on
// start and unsubscribes on destroy.
class LoseReaction : public Engine::Behaviour, public Interfaces::ILoseResult {
 public:
  void ResetResult() override {}

 protected:
  explicit LoseReaction(bool hearsReset = true) : _hearsReset(hearsReset) {}
  void OnStart() override;
  void OnDestroy() override;

 private:
  void HandleLose() { LoseGame(); }
  void HandleReset() { ResetResult(); }

  bool _hearsReset;
};

}  // namespace Ostwick::ResultControl
