/*
 * Adds one component to the registry it is given; scene files find CustomGravity by the string
 * passed here.
 */
#include "game/CustomPhysics/CustomPhysicsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/CustomPhysics/CustomGravity.h"

namespace Ostwick::CustomPhysics {

void RegisterCustomPhysicsTypes(Engine::TypeRegistry& registry) {
  registry.AddComponent<CustomGravity>("CustomGravity");
}

}  // namespace Ostwick::CustomPhysics
