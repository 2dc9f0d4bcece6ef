/*
 * Switches one referenced scene object on at a loss and off at the reset; a reference that yields
 * no object makes both calls do nothing.
 */
#include "game/ResultControl/ReplayButtonCreator.h"

#include "engine/assets/Fields.h"

namespace Ostwick::ResultControl {

void ReplayButtonCreator::Describe(Engine::Fields<ReplayButtonCreator>& f) {
  f.Add("replayButton", &ReplayButtonCreator::replayButton);
}

void ReplayButtonCreator::LoseGame() {
  if (Engine::SceneObject* button = replayButton.Get()) {
    button->SetActive(true);
  }
}

void ReplayButtonCreator::ResetResult() {
  if (Engine::SceneObject* button = replayButton.Get()) {
    button->SetActive(false);
  }
}

}  // namespace Ostwick::ResultControl
