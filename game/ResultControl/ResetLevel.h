#pragma once
#include "engine/core/Behaviour.h"

namespace Ostwick::ResultControl {

// Replay: the running scene is loaded again (after this frame) and the results are reset at once, so normal time
// and input permission come back before the switch. Nothing is stored and the level manager is not involved, so it
// works in any scene, also one opened from a file.
class ResetLevel : public Engine::Behaviour {
 public:
  void Reset() { RestartLevel(); }
  static void RestartLevel();
};

}  // namespace Ostwick::ResultControl
