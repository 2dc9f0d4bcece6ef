/*
 * Advances three stored Euler angles at each fixed step and writes them as the node's local
 * rotation. They start from the node's own angles, and a rotation set by others later is
 * overwritten.
 */
#include "game/Utilities/RotateContinuously.h"

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneNode.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"

namespace Ostwick::Utilities {

void RotateContinuously::Describe(Engine::Fields<RotateContinuously>& f) {
  f.Add("rotationSpeed", &RotateContinuously::rotationSpeed).Add("rotationAxes", &RotateContinuously::rotationAxes);
}

void RotateContinuously::OnStart() {
  _angles = node().localEulerAngles();
}

void RotateContinuously::OnFixedStep() {
  // A step of 0.02 s gives 1; one of 0.002 s gives 0.1, so a speed of 3 then turns 0.3 degrees.
  const float step = clock().fixedDeltaTime() * FixedTimeMultiplier;
  for (int i = X; i <= Z; ++i) {
    // Kept within one turn so that a long spin does not lose float precision.
    _angles[i] = Engine::Repeat(_angles[i] + rotationAxes[i] * rotationSpeed[i] * step, 360.0f);
  }
  node().SetLocalRotation(Engine::Quat::Euler(_angles));
}

}  // namespace Ostwick::Utilities
