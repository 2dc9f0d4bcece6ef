#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Key.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Core {

// Pauses play when the pause key goes down or the window loses the focus: time stands still, the touch input is
// off (a charge in progress is cancelled, never released as a teleport) and the pause panel shows its resume,
// restart and quit buttons. Only while playing: not on the start panel, after a loss or after the win.
class PauseMenu : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::SceneObject> pausePanel;
  Engine::Key pauseKey = Engine::Key::Escape;

  bool isPaused() const { return _isPaused; }
  void Pause();
  // Bound to the panel's buttons.
  void Resume();
  void Restart();
  void Quit();

  static void Describe(Engine::Fields<PauseMenu>& f);

 protected:
  void OnFrame() override;

 private:
  bool IsPlaying() const;

  bool _isPaused = false;
};

}  // namespace Ostwick::Core
