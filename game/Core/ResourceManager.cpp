/*
 * Describes the collected count as state; changes go through SetResource, which announces them.
 */
#include "game/Core/ResourceManager.h"

#include "engine/assets/Fields.h"

namespace Ostwick::Core {

void ResourceManager::Describe(Engine::Fields<ResourceManager>& f) {
  f.State("resource", &ResourceManager::_resource);
}

}  // namespace Ostwick::Core
