#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Player::Effects {

// Makes a node tremble while charging: each charge frame it jumps to a random offset around its rest position.
class ShakeOnCharge : public Engine::Behaviour {
 public:
  // Its local position is overwritten: rest at local (0, 0, 0).
  Engine::Ref<Engine::SceneNode> shakeObject;
  float shakeMagnitude = 0.05f;
  // On: the offsets grow with the energy; off: they are always the full magnitude.
  bool relativeToEnergy = true;

  void Shake(float energy);
  void StopShaking(float energy);

  static void Describe(Engine::Fields<ShakeOnCharge>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool _subscribed = false;
};

}  // namespace Ostwick::Player::Effects
