/*
 * Computes a camera target from the player's position, the current teleport energy and the
 * predicted landing point. TargetPosition goes through ResolveTeleport first and settles for the
 * player's position while the teleport's components are missing or the energy is 0. Otherwise one
 * curve sets the lead toward the landing and another the extra offset.
 */
#include "game/CameraSystem/GetDirectionalPositionWithDistancing.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "game/Core/ConfigurationError.h"
#include "game/TeleportSystem/Teleportation/IGetEnergy.h"
#include "game/TeleportSystem/Teleportation/ITeleport.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::CameraSystem {

using TeleportSystem::Teleportation::IGetEnergy;
using TeleportSystem::Teleportation::ITeleport;
using TeleportSystem::Teleportation::TeleportManager;

void GetDirectionalPositionWithDistancing::Describe(Engine::Fields<GetDirectionalPositionWithDistancing>& f) {
  f.Add("player", &GetDirectionalPositionWithDistancing::player)
      .Add("directionalCurve", &GetDirectionalPositionWithDistancing::directionalCurve)
      .Add("maxDistance", &GetDirectionalPositionWithDistancing::maxDistance)
      .Add("distancingCurve", &GetDirectionalPositionWithDistancing::distancingCurve)
      .Add("isActive", &GetDirectionalPositionWithDistancing::isActive);
}

// Repeats the lookup on each call until both references are found, so a manager that turns up
// later is still picked up.
bool GetDirectionalPositionWithDistancing::ResolveTeleport() {
  if (_teleport && _getEnergy) {
    return true;
  }
  _teleportManager = TeleportManager::I;
  if (const TeleportManager* manager = _teleportManager.Get()) {
    // Both components must sit on the manager's own scene object; children are not searched here.
    _teleport = manager->sceneObject().GetComponent<ITeleport>();
    _getEnergy = manager->sceneObject().GetComponent<IGetEnergy>();
  }
  if (_teleport && _getEnergy) {
    return true;
  }
  if (!_reported) {
    _reported = true;
    Core::ConfigurationError::Report(
        *this, "no TeleportManager with an ITeleport and an IGetEnergy in the scene; the camera stays on the player");
  }
  return false;
}

Engine::Vec3 GetDirectionalPositionWithDistancing::TargetPosition() {
  const Engine::Vec3 p = player->position();
  if (!ResolveTeleport()) {
    return p;
  }
  const float e = _getEnergy->GetCurrentEnergy();
  // Leaving here also skips the offset, so a distancing curve that is above 0 at energy 0 does not
  // shift the resting camera.
  if (e == 0.0f) {
    return p;
  }
  const float k = std::clamp(directionalCurve.Evaluate(e), 0.0f, 1.0f);
  const Engine::Vec3 landing = _teleport->GetTeleportPosition(e);
  const Engine::Vec3 mid = p + (landing - p) * 0.5f;
  // With the player at x = 0, a landing at x = 8 and k = 0.5, mid is 4 and q is 2.
  const Engine::Vec3 q = p + (mid - p) * k;
  // The offset is added along fixed axes and does not turn with the direction of the jump.
  return q + maxDistance * distancingCurve.Evaluate(e);
}

}  // namespace Ostwick::CameraSystem
