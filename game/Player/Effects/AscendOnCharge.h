#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneNode.h"
#include "engine/math/Curve.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Player::Effects {

// Lifts the player's look a little while charging, with the player's gravity off so the ball floats in place. The
// lifted node is a visual child of the player, not the body: after the release it settles back to its rest height
// over the same time (the body under it never left the ground).
class AscendOnCharge : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::SceneNode> ascendObject;
  // Height gained when the curve reaches 1.
  float ascendY = 0.4f;
  // Seconds of real time of the rise (and of the settling back).
  float ascendTime = 0.2f;
  // Rise progress over the normalised time 0..1.
  Engine::Curve ascendCurve = Engine::Curve::Linear(0, 0, 1, 1);

  void StartWithEnergyAscending(float energy);
  void StopAscending(float energy);

  static void Describe(Engine::Fields<AscendOnCharge>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Engine::Routine Ascend();
  Engine::Routine Settle();
  void SetGravity(bool on);
  bool Ready();

  Engine::RoutineHandle _ascend;
  Engine::RoutineHandle _settle;
  float _restLocalY = 0.0f;
  bool _subscribed = false;
  bool _reported = false;
};

}  // namespace Ostwick::Player::Effects
