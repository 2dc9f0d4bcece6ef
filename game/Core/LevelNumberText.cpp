/*
 * Follows the current level index each frame and rewrites the text only when the number changes.
 */
#include "game/Core/LevelNumberText.h"

#include <fmt/format.h>

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "game/Core/LevelManager.h"

namespace Ostwick::Core {

void LevelNumberText::Describe(Engine::Fields<LevelNumberText>& f) {
  f.Add("prefix", &LevelNumberText::prefix);
}

void LevelNumberText::OnStart() {
  _text = sceneObject().GetComponent<Engine::Text>();
}

void LevelNumberText::OnFrame() {
  const int number = LevelManager::CurrentSceneIndex() + 1;
  Engine::Text* text = _text.Get();
  // _shown starts at -1, so index 0 still writes "Level 1" the first time. Without a text _shown
  // stays unchanged, leaving the number to be written later.
  if (number == _shown || text == nullptr) {
    return;
  }
  _shown = number;
  text->SetText(fmt::format("{}{}", prefix, number));
}

}  // namespace Ostwick::Core
