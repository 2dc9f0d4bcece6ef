/*
 * Averages the positions of the listed nodes, weighted by mass. The masses are summed afresh on
 * each query, so edits to the list at run time take effect at once.
 */
#include "game/CameraSystem/GetCenterOfGravity.h"

#include "engine/assets/Fields.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::CameraSystem {

void GetCenterOfGravity::Target::Describe(Engine::Fields<Target>& f) {
  f.Add("targetTransform", &Target::targetTransform).Add("mass", &Target::mass);
}

void GetCenterOfGravity::Describe(Engine::Fields<GetCenterOfGravity>& f) {
  f.Add("targets", &GetCenterOfGravity::targets);
}

float GetCenterOfGravity::TotalMass() const {
  float m = 0.0f;
  for (const Target& target : targets) {
    m += target.mass;
  }
  return m;
}

bool GetCenterOfGravity::IsActive() const {
  if (!_isActive) {
    return false;
  }
  // The sum is tested, not the list, so masses of 1 and -1 count as no centre too.
  if (TotalMass() == 0.0f) {
    if (!_reported) {
      _reported = true;
      Core::ConfigurationError::Report(*this,
                                       "targets is empty or its masses add up to 0; the camera holds where it is");
    }
    return false;
  }
  return true;
}

Engine::Vec3 GetCenterOfGravity::TargetPosition() {
  const float m = TotalMass();
  // Repeats the test for a caller that skips IsActive, since the division below needs a nonzero
  // mass.
  if (m == 0.0f) {
    return node().position();
  }
  Engine::Vec3 s;
  for (const Target& target : targets) {
    s += target.targetTransform->position() * target.mass;
  }
  // Masses 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3, nearer the heavier node.
  return s / m;
}

}  // namespace Ostwick::CameraSystem
