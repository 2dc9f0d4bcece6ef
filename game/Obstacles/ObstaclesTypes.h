#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::Obstacles {

// Registers the obstacle components under their class names, so that scene files can name them.
void RegisterObstaclesTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::Obstacles
