/*
 * Keeps a text in step with the resource count: the start subscribes to the change event, each
 * event rewrites the text, and destruction ends the subscription.
 */
#include "game/Collectables/UpdateResourceUI.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "game/Core/ResourceManager.h"

namespace Ostwick::Collectables {

void UpdateResourceUI::OnStart() {
  _text = sceneObject().GetComponent<Engine::Text>();
  Core::ResourceManager::I->OnResourceChange.Subscribe<&UpdateResourceUI::UpdateText>(this);
}

void UpdateResourceUI::OnDestroy() {
  // The manager may already be gone at teardown, so it is looked up again and checked for null.
  if (Core::ResourceManager* resources = Core::ResourceManager::I.Get()) {
    resources->OnResourceChange.Unsubscribe<&UpdateResourceUI::UpdateText>(this);
  }
}

void UpdateResourceUI::UpdateText() {
  Engine::Text* text = _text.Get();
  if (text == nullptr) {
    return;
  }
  // Formatted on the stack: a count changing in play allocates nothing.
  char digits[16];
  // A 32-bit int takes at most 11 characters, as in -2147483648, so end.size stays within the 16.
  const auto end = fmt::format_to_n(digits, sizeof digits, "{}", Core::ResourceManager::I->Resource());
  text->SetText(std::string_view(digits, end.size));
}

}  // namespace Ostwick::Collectables
