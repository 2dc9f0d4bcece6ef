/*
 * Ties each obstacle component class to its registry name. Scene files refer to these strings, so
 * a renamed entry no longer matches files that use the old name.
 */
#include "game/Obstacles/ObstaclesTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Obstacles/CalculateGroundCollider.h"
#include "game/Obstacles/FanObject.h"
#include "game/Obstacles/KillFanArmsOnCenterDie.h"

namespace Ostwick::Obstacles {

void RegisterObstaclesTypes(Engine::TypeRegistry& registry) {
  registry.AddComponent<FanObject>("FanObject");
  registry.AddComponent<KillFanArmsOnCenterDie>("KillFanArmsOnCenterDie");
  registry.AddComponent<CalculateGroundCollider>("CalculateGroundCollider");
}

}  // namespace Ostwick::Obstacles
