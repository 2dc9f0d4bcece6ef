/*
 * Hooks a constraint into the camera controller's target position event at start and takes it out
 * at destruction. In between, Apply runs inside every GetDesiredPosition call.
 */
#include "game/CameraSystem/CameraConstraint.h"

#include "game/CameraSystem/CameraController.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::CameraSystem {

void CameraConstraint::OnStart() {
  _cameraController = CameraController::I;
  CameraController* controller = _cameraController.Get();
  if (controller == nullptr) {
    Core::ConfigurationError::Report(*this, "no CameraController in the scene; the constraint does nothing");
    return;
  }
  // Must be checked before subscribing: afterwards this constraint's own handler would make the
  // event non-empty.
  if (!controller->OnGetTargetPosition.empty()) {
    Core::ConfigurationError::Report(
        *this, "the camera already has a constraint; only this one, which started last, constrains the camera");
  }
  controller->OnGetTargetPosition.Subscribe<&CameraConstraint::Apply>(this);
}

void CameraConstraint::OnDestroy() {
  // Null when start found no controller, and then there is no subscription to remove.
  if (CameraController* controller = _cameraController.Get()) {
    controller->OnGetTargetPosition.Unsubscribe<&CameraConstraint::Apply>(this);
  }
}

}  // namespace Ostwick::CameraSystem
