/*
 * Measures the displacement from an object to this node.
 */
#include "game/CameraSystem/StartPositionOffsetFromTarget.h"

#include "engine/assets/Fields.h"

namespace Ostwick::CameraSystem {

void StartPositionOffsetFromTarget::Describe(Engine::Fields<StartPositionOffsetFromTarget>& f) {
  f.Add("offsetObject", &StartPositionOffsetFromTarget::offsetObject);
}

Engine::Vec3 StartPositionOffsetFromTarget::GetPositionOffset() {
  // Nothing is stored, so call this before either moves to get the authored displacement.
  return node().position() - offsetObject->position();
}

}  // namespace Ostwick::CameraSystem
