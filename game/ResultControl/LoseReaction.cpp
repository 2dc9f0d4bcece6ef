/*
 * Ties a reaction's subscriptions to its lifetime. The result controller must exist by the time
 * OnStart runs, while OnDestroy allows for it being gone already.
 */
#include "game/ResultControl/LoseReaction.h"

#include "game/ResultControl/ResultController.h"

namespace Ostwick::ResultControl {

void LoseReaction::OnStart() {
  ResultController& results = *ResultController::I;
  results.OnLosingGame.Subscribe<&LoseReaction::HandleLose>(this);
  if (_hearsReset) {
    results.OnResettingResults.Subscribe<&LoseReaction::HandleReset>(this);
  }
}

void LoseReaction::OnDestroy() {
  if (ResultController* results = ResultController::I.Get()) {
    results->OnLosingGame.Unsubscribe<&LoseReaction::HandleLose>(this);
    // Mirrors the condition in OnStart, so only what was subscribed is removed.
    if (_hearsReset) {
      results->OnResettingResults.Unsubscribe<&LoseReaction::HandleReset>(this);
    }
  }
}

}  // namespace Ostwick::ResultControl
