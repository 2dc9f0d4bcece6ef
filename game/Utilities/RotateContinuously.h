#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Utilities {

// Spins its object every fixed step: rotationAxes[i] x rotationSpeed[i] degrees per step of 0.02 s about each axis
// (scaled with the fixed step, so the spin keeps its speed in degrees per second of game time).
class RotateContinuously : public Engine::Behaviour {
 public:
  static constexpr int X = 0;
  static constexpr int Y = 1;
  static constexpr int Z = 2;
  static constexpr float FixedTimeMultiplier = 50.0f;

  // Degrees per step of 0.02 s.
  Engine::Vec3 rotationSpeed;
  // A factor per axis, normally 0 or 1.
  Engine::Vec3 rotationAxes;

  static void Describe(Engine::Fields<RotateContinuously>& f);

 protected:
  void OnStart() override;
  void OnFixedStep() override;

 private:
  // The spin's own angles: read back from the rotation, x would stick at 90 degrees, where the Euler angles of a
  // rotation fold back.
  Engine::Vec3 _angles;
};

}  // namespace Ostwick::Utilities
