/*
 * Ties component types to the names by which the registry knows them.
 */
#include "game/Collectables/CollectablesTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Collectables/StandardCollectable.h"
#include "game/Collectables/UpdateResourceUI.h"
#include "game/TeleportSystem/Effects/ThunderCoinParticles.h"

namespace Ostwick::Collectables {

void RegisterCollectablesTypes(Engine::TypeRegistry& registry) {
  // The name is a separate string, so renaming the class leaves it as it is; whatever looks the
  // type up by name depends on it.
  registry.AddComponent<StandardCollectable>("StandardCollectable");
  registry.AddComponent<UpdateResourceUI>("UpdateResourceUI");
  registry.AddComponent<TeleportSystem::Effects::ThunderCoinParticles>("ThunderCoinParticles");
}

}  // namespace Ostwick::Collectables
