/*
 * Switches the game between running and paused. A key press, lost focus or a UI call leads to
 * Pause or Resume, which change the _isPaused flag, time scale, touch input and panel together.
 * Each returns early when the flag already has its state, so a repeated call changes nothing.
 */
#include "game/Core/PauseMenu.h"

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTime.h"
#include "game/Core/InputManager.h"
#include "game/Core/UIManager.h"
#include "game/ResultControl/ResetLevel.h"

namespace Ostwick::Core {

namespace {
bool IsShown(const Engine::Ref<Engine::SceneObject>& panel) {
  const Engine::SceneObject* p = panel.Get();
  return p != nullptr && p->activeSelf();
}
}  // namespace

void PauseMenu::Describe(Engine::Fields<PauseMenu>& f) {
  f.Add("pausePanel", &PauseMenu::pausePanel)
      .Add("pauseKey", &PauseMenu::pauseKey)
      .State("isPaused", &PauseMenu::_isPaused);
}

void PauseMenu::OnFrame() {
  const Engine::Input& input = Engine::Input::Of(*this);
  // One branch per frame, so a single key press cannot pause and resume at once. Losing focus only
  // pauses; resuming takes the key or a call.
  if (_isPaused) {
    if (input.GetKeyDown(pauseKey)) {
      Resume();
    }
  } else if (input.GetKeyDown(pauseKey) || input.focusLost()) {
    Pause();
  }
}

bool PauseMenu::IsPlaying() const {
  const GameManager* game = GameManager::I.Get();
  const UIManager* ui = UIManager::I.Get();
  // Without a GameManager nothing counts as playing, while a missing UIManager or panel counts as
  // not shown.
  return game != nullptr && !game->isPlayerFailed && (ui == nullptr || (!IsShown(ui->Before) && !IsShown(ui->Win)));
}

void PauseMenu::Pause() {
  if (_isPaused || !IsPlaying()) {
    return;
  }
  _isPaused = true;
  // Only the scale changes here; the fixed step is set again by SetNormal in Resume.
  clock().SetTimeScale(0.0f);
  if (InputManager* input = InputManager::I.Get()) {
    input->canGetInput = false;
  }
  if (Engine::SceneObject* panel = pausePanel.Get()) {
    panel->SetActive(true);
  }
}

// A charge held when the game paused was cancelled, so play goes on in normal time.
void PauseMenu::Resume() {
  if (!_isPaused) {
    return;
  }
  _isPaused = false;
  GameTime::SetNormal(clock());
  if (InputManager* input = InputManager::I.Get()) {
    input->canGetInput = true;
  }
  if (Engine::SceneObject* panel = pausePanel.Get()) {
    panel->SetActive(false);
  }
}

void PauseMenu::Restart() {
  // Gives time and input back before the restart; it does nothing when the game is not paused.
  Resume();
  ResultControl::ResetLevel::RestartLevel();
}

void PauseMenu::Quit() {
  Engine::Input::Of(*this).RequestQuit();
}

}  // namespace Ostwick::Core
