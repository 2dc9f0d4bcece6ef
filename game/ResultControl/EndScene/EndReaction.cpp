/*
 * Subscribes to the EndTrigger beside it on start and unsubscribes on destroy, so the trigger does
 * not call a destroyed reaction.
 */
#include "game/ResultControl/EndScene/EndReaction.h"

#include "engine/core/SceneObject.h"

namespace Ostwick::ResultControl::EndScene {

void EndReaction::OnStart() {
  _endTrigger = sceneObject().GetComponent<EndTrigger>();
  if (EndTrigger* trigger = _endTrigger.Get()) {
    trigger->OnEndingLevel.Subscribe<&EndReaction::HandleEnd>(this);
  }
}

void EndReaction::OnDestroy() {
  // The trigger may be gone before this reaction, so the reference is checked again.
  if (EndTrigger* trigger = _endTrigger.Get()) {
    trigger->OnEndingLevel.Unsubscribe<&EndReaction::HandleEnd>(this);
  }
}

}  // namespace Ostwick::ResultControl::EndScene
