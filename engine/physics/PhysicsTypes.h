#pragma once

namespace Engine {

class TypeRegistry;

// Rigid bodies and colliders, for the scene and template files.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
