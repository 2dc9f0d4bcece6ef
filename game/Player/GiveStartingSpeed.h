#pragma once
#include "engine/core/Behaviour.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Player {

// Sends the player off at a given forward speed when the level starts.
class GiveStartingSpeed : public Engine::Behaviour {
 public:
  float startingSpeed = 0.0f;

  static void Describe(Engine::Fields<GiveStartingSpeed>& f);

 protected:
  void OnStart() override;
};

}  // namespace Ostwick::Player
