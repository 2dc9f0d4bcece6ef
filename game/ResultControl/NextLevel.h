#pragma once
#include "engine/core/Behaviour.h"

namespace Ostwick::ResultControl {

// The operation of the win panel's button: the next level of the scene list, from the last one back to the first,
// stored as the level reached.
class NextLevel : public Engine::Behaviour {
 public:
  void GoToNextLevel();
};

}  // namespace Ostwick::ResultControl
