/*
 * Reads the tester keys each frame and passes level jumps on to LevelManager. Creation decides
 * whether the keys are available in this scene, and the frame step then passes two gates: the
 * fixed _debugKeys and the switchable _isDebugMode. Quit is tested ahead of both.
 */
#include "game/Core/DebugManager.h"

#include "engine/assets/Fields.h"
#include "engine/input/Input.h"
#include "game/Core/LevelManager.h"

namespace Ostwick::Core {

// _debugKeys is not listed, because OnCreate derives it from isDebugMode and the launch.
void DebugManager::Describe(Engine::Fields<DebugManager>& f) {
  f.Add("invincible", &DebugManager::invincible)
      .Add("debugModeKey", &DebugManager::_debugModeKey)
      .Add("invincibilityKey", &DebugManager::_invincibilityKey)
      .Add("restartLevelKey", &DebugManager::_restartLevelKey)
      .Add("restartGameKey", &DebugManager::_restartGameKey)
      .Add("exitKey", &DebugManager::_exitKey)
      .Add("nextLevelKey", &DebugManager::_nextLevelKey)
      .Add("previousLevelKey", &DebugManager::_previousLevelKey)
      .Add("isDebugMode", &DebugManager::_isDebugMode);
}

void DebugManager::OnCreate() {
  Singleton<DebugManager>::OnCreate();
  const Engine::Runtime* r = runtime();
  const DebugLaunch* launch = r != nullptr ? r->FindService<DebugLaunch>() : nullptr;
  // The launch can only turn the mode on; a scene authored with it on keeps it.
  if (launch != nullptr && launch->debugKeys) {
    _isDebugMode = true;
  }
  // Kept apart from the mode, so that switching the mode off does not also disable the shortcut
  // that switches it back on.
  _debugKeys = _isDebugMode;
}

// A refused level load raises out of here, which skips the rest of the frame's keys.
void DebugManager::OnFrame() {
  Engine::Input& input = Engine::Input::Of(*this);
  if (input.GetKeyDown(_exitKey)) {
    input.RequestQuit();
  }
  if (!_debugKeys) {
    return;
  }
  if (input.GetKeyDown(Engine::Key::LeftControl) && input.GetKeyDown(_debugModeKey)) {
    _isDebugMode = !_isDebugMode;
  }
  if (!_isDebugMode) {
    return;
  }
  if (input.GetKeyDown(_invincibilityKey)) {
    invincible = !invincible;
  }
  if (input.GetKeyDown(_restartLevelKey) || input.GetMouseButtonDown(2)) {
    LevelManager::RestartLevel();
  }
  if (input.GetKeyDown(_restartGameKey)) {
    LevelManager::LoadLevel(0);
  }
  // On the last of 5 levels this asks for index 5, which LoadLevel refuses by raising.
  if (input.GetKeyDown(_nextLevelKey)) {
    LevelManager::NextLevel();
  }
  if (input.GetKeyDown(_previousLevelKey)) {
    LevelManager::PreviousLevel();
  }
}

}  // namespace Ostwick::Core
