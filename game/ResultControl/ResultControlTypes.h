#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::ResultControl {

// Registers the result and level-end components under their class names, and the operations buttons bind.
void RegisterResultControlTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::ResultControl
