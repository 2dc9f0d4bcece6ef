#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::TeleportSystem::Penetration {

// Fills the debris pool at level start, so that the first blocks broken are served without creating objects.
class CreatePoolObjectsOnStart : public Engine::Behaviour {
 public:
  int cubeAmount = 200;

  static void Describe(Engine::Fields<CreatePoolObjectsOnStart>& f);

 protected:
  void OnStart() override;

 private:
  Engine::Routine CreatePoolObjects();
};

}  // namespace Ostwick::TeleportSystem::Penetration
