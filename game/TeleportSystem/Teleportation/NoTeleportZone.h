#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/LayerBits.h"
#include "game/TeleportSystem/Teleportation/ICanTeleport.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Teleportation {

// Refuses a landing on ground marked as a no-teleport zone: anything of those layers within one unit above or below
// the landing point.
class NoTeleportZone : public Engine::Behaviour, public ICanTeleport {
 public:
  Engine::LayerBits noTeleportZoneMask;

  static void Describe(Engine::Fields<NoTeleportZone>& f);

  bool CanTeleport(Engine::Vec3 teleportPosition, float energy) override;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
