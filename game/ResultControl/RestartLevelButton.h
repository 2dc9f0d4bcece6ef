#pragma once
#include "engine/core/Behaviour.h"

namespace Ostwick::ResultControl {

// The operation a restart button is bound to.
class RestartLevelButton : public Engine::Behaviour {
 public:
  void Restart();
};

}  // namespace Ostwick::ResultControl
