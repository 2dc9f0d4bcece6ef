#pragma once
#include "engine/core/Behaviour.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Teleportation {

// Slow motion while charging. The fixed step shrinks with the time scale, so physics keeps stepping 50 times per
// real second in slow motion too.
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
  void SetTimeScale(float scale);
};

}  // namespace Ostwick::TeleportSystem::Teleportation
