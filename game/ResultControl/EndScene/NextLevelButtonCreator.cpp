/*
 * Activates the UI manager's win object when the level ends, or does nothing if that reference is
 * empty.
 */
#include "game/ResultControl/EndScene/NextLevelButtonCreator.h"

#include "game/Core/UIManager.h"

namespace Ostwick::ResultControl::EndScene {

void NextLevelButtonCreator::OnEndingLevel() {
  if (Engine::SceneObject* win = Core::UIManager::I->Win.Get()) {
    win->SetActive(true);
  }
}

}  // namespace Ostwick::ResultControl::EndScene
