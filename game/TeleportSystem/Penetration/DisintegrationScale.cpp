/*
 * Supplies the size an obstacle's debris fills: its node's local scale by default, otherwise the
 * authored custom scale.
 */
#include "game/TeleportSystem/Penetration/DisintegrationScale.h"

#include "engine/assets/Fields.h"
#include "engine/core/SceneNode.h"

namespace Ostwick::TeleportSystem::Penetration {

void DisintegrationScale::Describe(Engine::Fields<DisintegrationScale>& f) {
  f.Add("useDefaultScale", &DisintegrationScale::useDefaultScale).Add("customScale", &DisintegrationScale::customScale);
}

Engine::Vec3 DisintegrationScale::GetScale() const {
  // Read at each call, so a node rescaled since is measured as it is.
  return useDefaultScale ? node().localScale() : customScale;
}

}  // namespace Ostwick::TeleportSystem::Penetration
