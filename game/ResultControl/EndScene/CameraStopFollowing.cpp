/*
 * Clears the camera controller's canMove flag when the level ends; nothing here sets it again.
 */
#include "game/ResultControl/EndScene/CameraStopFollowing.h"

#include "game/CameraSystem/CameraController.h"

namespace Ostwick::ResultControl::EndScene {

void CameraStopFollowing::OnEndingLevel() {
  CameraSystem::CameraController::I->canMove = false;
}

}  // namespace Ostwick::ResultControl::EndScene
