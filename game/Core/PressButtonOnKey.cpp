/*
 * Watches the configured keys each frame and clicks the button found on its own object at the
 * start.
 */
#include "game/Core/PressButtonOnKey.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/input/Input.h"

namespace Ostwick::Core {

void PressButtonOnKey::Describe(Engine::Fields<PressButtonOnKey>& f) {
  f.Add("keys", &PressButtonOnKey::keys);
}

void PressButtonOnKey::OnStart() {
  _button = sceneObject().GetComponent<Engine::Button>();
}

void PressButtonOnKey::OnFrame() {
  Engine::Button* button = _button.Get();
  // A key must not trigger a button the player could not click, such as one on a hidden panel.
  if (button == nullptr || !button->interactable || !button->isActiveAndEnabled()) {
    return;
  }
  const Engine::Input& input = Engine::Input::Of(*this);
  // Two keys going down in one frame still give one click, and an empty list gives none.
  if (std::any_of(keys.begin(), keys.end(), [&input](Engine::Key k) { return input.GetKeyDown(k); })) {
    button->Click();
  }
}

}  // namespace Ostwick::Core
