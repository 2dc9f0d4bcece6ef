#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::CustomPhysics {

// Registers the components of this folder under their class names, so that scene files can name them.
void RegisterCustomPhysicsTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::CustomPhysics
