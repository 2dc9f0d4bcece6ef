#pragma once
#include "engine/core/Behaviour.h"

namespace Ostwick {

// Starts the social SDK with the scene and reports the app's activation.
class Analytics : public Engine::Behaviour {
 protected:
  void OnStart() override;

 private:
  static void InitCallback();
};

}  // namespace Ostwick
