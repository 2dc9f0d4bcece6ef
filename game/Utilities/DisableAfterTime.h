#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Utilities {

// Switches its object off a while after it starts (game time: it waits longer in slow motion, for ever at scale 0).
class DisableAfterTime : public Engine::Behaviour {
 public:
  // Seconds of game time.
  float disableTime = 1.0f;

  static void Describe(Engine::Fields<DisableAfterTime>& f);

 protected:
  void OnStart() override;

 private:
  Engine::Routine DisableLater();
};

}  // namespace Ostwick::Utilities
