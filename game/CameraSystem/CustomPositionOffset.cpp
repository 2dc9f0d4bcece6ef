/*
 * Supplies an authored camera offset and can later write it over the controller's positionOffset,
 * replacing the old value instead of adding to it.
 */
#include "game/CameraSystem/CustomPositionOffset.h"

#include "engine/assets/Fields.h"
#include "game/CameraSystem/CameraController.h"

namespace Ostwick::CameraSystem {

void CustomPositionOffset::Describe(Engine::Fields<CustomPositionOffset>& f) {
  f.Add("offset", &CustomPositionOffset::offset);
}

void CustomPositionOffset::SetOffet() {
  CameraController::I->positionOffset = offset;
}

}  // namespace Ostwick::CameraSystem
