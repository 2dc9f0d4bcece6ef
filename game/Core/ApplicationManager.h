#pragma once
#include "engine/core/Behaviour.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Core {

// Sets the frame rate the game aims for, with vertical sync off so that the rate is the one that counts.
class ApplicationManager : public Engine::Behaviour {
 public:
  int targetFrameRate = 60;

  static void Describe(Engine::Fields<ApplicationManager>& f);

 protected:
  void OnCreate() override;
};

}  // namespace Ostwick::Core
