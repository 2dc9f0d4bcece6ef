/*
 * Provides the steps that a subclass strings together around a move: the before-events, the camera
 * effect and the after-event. The effect is looked up at creation, ahead of the check in OnStart.
 */
#include "game/TeleportSystem/Teleportation/TeleportType.h"

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::TeleportSystem::Teleportation {

// StandardTeleport takes this over with Inherit<TeleportType>; a subclass that leaves that out
// does not describe the node to move.
void TeleportType::Describe(Engine::Fields<TeleportType>& f) {
  f.Add("objectToBeTeleported", &TeleportType::objectToBeTeleported);
}

void TeleportType::OnCreate() {
  _cameraEffect = sceneObject().GetComponent<CameraSystem::Interfaces::ICameraEffect>();
}

void TeleportType::OnStart() {
  if (!_cameraEffect) {
    Core::ConfigurationError::Report(*this, "no ICameraEffect on the object; teleports play no camera effect");
  }
}

void TeleportType::BeforeTeleported(Engine::Vec3 teleportPosition) {
  OnBeforeTeleported.Raise();
  OnBeforeTeleportedWithPosition.Raise(teleportPosition);
}

void TeleportType::AfterTeleported() {
  OnAfterTeleported.Raise();
}

void TeleportType::ApplyCameraEffect() {
  if (auto* effect = _cameraEffect.Get()) {
    effect->ApplyEffect();
  }
}

}  // namespace Ostwick::TeleportSystem::Teleportation
