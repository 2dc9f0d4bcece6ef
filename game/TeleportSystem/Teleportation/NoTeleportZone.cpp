#include "game/TeleportSystem/Teleportation/NoTeleportZone.h"

#include "engine/assets/Fields.h"
#include "engine/physics/PhysicsWorld.h"

namespace Ostwick::TeleportSystem::Teleportation {

namespace {
constexpr float RayLength = 2.0f;
}

void NoTeleportZone::Describe(Engine::Fields<NoTeleportZone>& f) {
  f.Add("noTeleportZoneMask", &NoTeleportZone::noTeleportZoneMask);
}

// A scene without a physics world has nothing that could mark a zone.
bool NoTeleportZone::CanTeleport(Engine::Vec3 teleportPosition, float /*energy*/) {
  const Engine::PhysicsWorld* world = Engine::PhysicsWorld::Find(*runtime());
  if (world == nullptr) {
    return true;
  }
  return !world->Raycast(teleportPosition + Engine::Vec3::Up(), Engine::Vec3::Down(), RayLength, noTeleportZoneMask);
}

}  // namespace Ostwick::TeleportSystem::Teleportation
