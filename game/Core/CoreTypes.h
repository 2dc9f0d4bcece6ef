#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::Core {

// Registers the components of this folder under their class names, so that scene files can name them.
void RegisterCoreTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::Core
