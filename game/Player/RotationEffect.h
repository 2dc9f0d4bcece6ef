#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Player {

// Spins its node: every fixed step each Euler angle grows by its speed. Per step, not per second, so the spin keeps
// its pace in slow motion, where the steps come as often in real time.
class RotationEffect : public Engine::Behaviour {
 public:
  // Degrees per fixed step about x, y and z.
  Engine::Vec3 rotationSpeed;

  Engine::Vec3 rotation() const { return _rotation; }

  static void Describe(Engine::Fields<RotationEffect>& f);

 protected:
  void OnFixedStep() override;

 private:
  // Each angle stays below 360 in magnitude, so it never loses precision however long the level runs.
  Engine::Vec3 _rotation;
};

}  // namespace Ostwick::Player
