#pragma once
#include "engine/input/Key.h"
#include "game/Core/Utilities/Singleton.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Core {

// Keyboard shortcuts for testers: quit, restart, jump between levels, and invincibility.
class DebugManager : public Utilities::Singleton<DebugManager> {
 public:
  // While true a loss is ignored.
  bool invincible = false;

  static void Describe(Engine::Fields<DebugManager>& f);

 protected:
  void OnFrame() override;

 private:
  Engine::Key _debugModeKey = Engine::Key::F1;  // with Left Control
  Engine::Key _invincibilityKey = Engine::Key::F2;
  Engine::Key _restartLevelKey = Engine::Key::F4;
  Engine::Key _restartGameKey = Engine::Key::F5;
  Engine::Key _exitKey = Engine::Key::F12;
  Engine::Key _nextLevelKey = Engine::Key::KeypadPlus;
  Engine::Key _previousLevelKey = Engine::Key::KeypadMinus;
  // The keys from the invincibility key on work only in debug mode.
  bool _isDebugMode = true;
};

}  // namespace Ostwick::Core
