#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::Player {

// Registers the player's components under their class names, so that scene files can name them.
void RegisterPlayerTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::Player
