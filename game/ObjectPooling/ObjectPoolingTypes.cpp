/*
 * Ties the two pooling component types to their registry names; the pools themselves are plain
 * objects, not components, and get no entry.
 */
#include "game/ObjectPooling/ObjectPoolingTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ObjectPooling/DisintegratedCubeReset.h"
#include "game/ObjectPooling/PoolableObject.h"

namespace Ostwick::ObjectPooling {

void RegisterObjectPoolingTypes(Engine::TypeRegistry& registry) {
  registry.AddComponent<PoolableObject>("PoolableObject");
  registry.AddComponent<DisintegratedCubeReset>("DisintegratedCubeReset");
}

}  // namespace Ostwick::ObjectPooling
