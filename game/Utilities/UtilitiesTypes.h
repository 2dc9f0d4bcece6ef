#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::Utilities {

// Registers the small utility behaviours under their class names, so that scene files can name them.
void RegisterUtilitiesTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::Utilities
