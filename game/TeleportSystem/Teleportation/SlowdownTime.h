#pragma once
#include "engine/core/Behaviour.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Teleportation {

// Slow motion while charging. The fixed step shrinks with the time scale, so physics keeps stepping 50 times per
// real second in slow motion too. Time stopped by someone else meanwhile (a loss, a pause) stays stopped at the
// release; a scene unloaded in the middle of a charge gives the next one normal time.
class SlowdownTime : public Engine::Behaviour {
 public:
  float slowdownFactor = 0.1f;

  void Slowdown();
  void ReturnToNormal();

  static void Describe(Engine::Fields<SlowdownTime>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool _isSlowed = false;
  // As the clock took it.
  float _slowedScale = 1.0f;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
