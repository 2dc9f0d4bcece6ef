#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::LevelGenerator {

// Registers the level data assets and the generator's components under their class names.
void RegisterLevelGeneratorTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::LevelGenerator
