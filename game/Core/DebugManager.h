#pragma once
#include "engine/input/Key.h"
#include "game/Core/Utilities/Singleton.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Core {

// A launch with the debug keys on (the runner's --debug); a service of the runtime, read by each scene's DebugManager.
struct DebugLaunch {
  bool debugKeys = false;
};

// Keyboard shortcuts for testers: quit, restart, jump between levels, and invincibility. Only quit works unless the
// launch or the scene turns the debug keys on, so that a player cannot wander into other levels by accident.
class DebugManager : public Utilities::Singleton<DebugManager> {
 public:
  // While true a loss is ignored.
  bool invincible = false;

  static void Describe(Engine::Fields<DebugManager>& f);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  Engine::Key _debugModeKey = Engine::Key::F1;  // with Left Control
  Engine::Key _invincibilityKey = Engine::Key::F2;
  Engine::Key _restartLevelKey = Engine::Key::F4;
  Engine::Key _restartGameKey = Engine::Key::F5;
  Engine::Key _exitKey = Engine::Key::F12;
  Engine::Key _nextLevelKey = Engine::Key::KeypadPlus;
  Engine::Key _previousLevelKey = Engine::Key::KeypadMinus;
  // The keys from the invincibility key on work only in debug mode; authored on, or the launch's --debug, also
  // lets Left Control + the debug mode key switch it.
  bool _isDebugMode = false;
  bool _debugKeys = false;
};

}  // namespace Ostwick::Core
