/*
 * Averages the positions of the listed nodes with equal weight, falling back to this node's own
 * position when there are none.
 */
#include "game/CameraSystem/GetCenterOfPositions.h"

#include "engine/assets/Fields.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::CameraSystem {

void GetCenterOfPositions::Describe(Engine::Fields<GetCenterOfPositions>& f) {
  f.Add("targets", &GetCenterOfPositions::targets);
}

bool GetCenterOfPositions::IsActive() const {
  if (!_isActive) {
    return false;
  }
  // Tested after the switch, so a provider that is switched off does not report its empty list.
  if (targets.empty()) {
    if (!_reported) {
      _reported = true;
      Core::ConfigurationError::Report(*this, "targets is empty; the camera holds where it is");
    }
    return false;
  }
  return true;
}

Engine::Vec3 GetCenterOfPositions::TargetPosition() {
  Engine::Vec3 sum;
  for (const Engine::Ref<Engine::SceneNode>& target : targets) {
    sum += target->position();
  }
  // The emptiness test keeps the division from a count of 0. Nodes at x = 0, 3 and 6 give 9 / 3 =
  // 3.
  return targets.empty() ? node().position() : sum / static_cast<float>(targets.size());
}

}  // namespace Ostwick::CameraSystem
