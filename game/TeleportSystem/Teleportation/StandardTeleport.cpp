/*
 * Turns the charge energy and the player's input direction into a landing point and moves the
 * player there. GetTeleportPosition serves the preview during a charge as well as the move, and
 * Teleport works the point out anew from the input of that moment. The direction is clamped to the
 * arc first, the lane limit and the height are applied to the finished point. From start to
 * destruction the camera shake is tied to the manager's charge events.
 */
#include "game/TeleportSystem/Teleportation/StandardTeleport.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Scalar.h"
#include "game/CameraSystem/CameraEffects/CameraShake.h"
#include "game/Core/ConfigurationError.h"
#include "game/Core/Utilities/Ext.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::TeleportSystem::Teleportation {

using CameraSystem::CameraEffects::CameraShake;
using Core::Utilities::Ext;

void StandardTeleport::Describe(Engine::Fields<StandardTeleport>& f) {
  f.Inherit<TeleportType>()
      .Add("maxDistance", &StandardTeleport::maxDistance)
      .Add("allowedAngleWidth", &StandardTeleport::allowedAngleWidth)
      .Add("horizontalLimit", &StandardTeleport::horizontalLimit)
      .Add("verticalPosition", &StandardTeleport::verticalPosition);
}

void StandardTeleport::OnStart() {
  // The base reports a missing camera effect, so this override has to call it.
  TeleportType::OnStart();
  _teleportInput = sceneObject().GetComponent<ITeleportInputType>();
  if (!_teleportInput) {
    Core::ConfigurationError::Report(*this, "no ITeleportInputType on the object; teleports go to the arc's right end");
  }
  TeleportManager& manager = *TeleportManager::I;
  if (CameraShake* shake = CameraShake::I.Get()) {
    manager.OnChargeStart.Subscribe<&CameraShake::ConstantShake>(shake);
    // Remembered so that OnDestroy removes only a subscription made here, not one for a
    // CameraShake that turned up after the start.
    _shakeSubscribed = true;
  } else {
    Core::ConfigurationError::Report(*this, "no CameraShake in the scene; charging does not shake the camera");
  }
  // Bound without an instance, so it is subscribed with or without a CameraShake and needs no flag
  // for its removal.
  manager.OnRelease.Subscribe(TeleportManager::ChargeHandler::Of<&CameraShake::StopConstantShake>());
}

void StandardTeleport::OnDestroy() {
  TeleportManager* manager = TeleportManager::I.Get();
  if (manager == nullptr) {
    return;
  }
  if (CameraShake* shake = CameraShake::I.Get(); shake != nullptr && _shakeSubscribed) {
    manager->OnChargeStart.Unsubscribe<&CameraShake::ConstantShake>(shake);
  }
  manager->OnRelease.Unsubscribe(TeleportManager::ChargeHandler::Of<&CameraShake::StopConstantShake>());
}

Engine::Vec3 StandardTeleport::ClampDirection(Engine::Vec3 vectorToClamp) const {
  const Engine::Vec3 n = vectorToClamp.Normalized();
  // Adding 360 before the fmod brings negative angles into the range the clamp works in: -90
  // becomes 270.
  const float a = std::fmod(Ext::TargetAngle({n.x, n.y}, {0.0f, 0.0f}) + 360.0f, 360.0f);
  const float w = allowedAngleWidth;
  // 90 degrees is straight ahead, so a width of 120 allows 30 to 150.
  const float c = Ext::ClampAngle(a, 90.0f - w * 0.5f, w * 0.5f + 90.0f);
  return Ext::LengthdirXY(1.0f, c);
}

Engine::Vec3 StandardTeleport::GetTeleportPosition(float energy) {
  const Engine::Vec3 input = _teleportInput ? _teleportInput->GetInput() : Engine::Vec3{};
  const Engine::Vec3 d = ClampDirection(input).Normalized();
  const Engine::Vec3 p = objectToBeTeleported->position();
  // The input's y becomes world z, which lays the direction on the ground.
  const Engine::Vec3 h = Engine::Vec3{d.x, 0.0f, d.y}.Normalized();
  const float distance = maxDistance * energy;
  // Only x is limited, so a jump cut short at the lane's edge keeps its full way forward. With
  // maxDistance 10, energy 0.5 and h = (0.6, 0, 0.8) the step is 5: from x = 2, z = 0 and a limit
  // of 4, x would be 5 and becomes 4, while z is 4.
  return {Engine::Clamp(p.x + h.x * distance, -horizontalLimit, horizontalLimit), verticalPosition,
          p.z + h.z * distance};
}

// The handlers of the before-events still see the player at its old position.
void StandardTeleport::Teleport(float energy) {
  const Engine::Vec3 teleportPosition = GetTeleportPosition(energy);
  BeforeTeleported(teleportPosition);
  objectToBeTeleported->SetPosition(teleportPosition);
  ApplyCameraEffect();
  AfterTeleported();
}

void StandardTeleport::TeleportFail() {
  Engine::Log::Info("Teleport failed!");
}

}  // namespace Ostwick::TeleportSystem::Teleportation
