#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::Collectables {

// Registers the collectable components and the coin burst under their class names.
void RegisterCollectablesTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::Collectables
