#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::ObjectPooling {

// Registers the pooling components under their class names, so that object template files can name them.
void RegisterObjectPoolingTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::ObjectPooling
