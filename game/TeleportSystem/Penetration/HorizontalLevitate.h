#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "game/TeleportSystem/Penetration/DriftContext.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::TeleportSystem::Penetration {

// The first part of a debris cube's life: a drift along the teleport that broke its block, forward or backward, over
// an authored curve. It starts anew on every spawn.
class HorizontalLevitate : public Engine::Behaviour {
 public:
  using LevitateHandler = Engine::Delegate<void()>;

  // Displacement factor over the normalised drift time 0..1.
  Engine::Curve levitationCurve = Engine::Curve::Linear(0, 0, 1, 1);
  // Seconds of game time.
  float levitationDuration = 0.5f;
  float minLevitationDistance = 0.0f;
  float maxLevitationDistance = 1.0f;

  static void Describe(Engine::Fields<HorizontalLevitate>& f);

  Engine::Event<LevitateHandler, HorizontalLevitate> OnBeforeLevitate{this, "OnBeforeLevitate"};
  Engine::Event<LevitateHandler, HorizontalLevitate> OnAfterLevitate{this, "OnAfterLevitate"};

 protected:
  void OnEnable() override;

 private:
  Engine::Routine Levitate();
  void BeginDrift(DriftState& d);
  // Takes the next step; false once the drift is over.
  bool StepDrift(DriftState& d);
};

}  // namespace Ostwick::TeleportSystem::Penetration
