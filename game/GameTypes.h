#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick {

// Every component and data asset the game's files may name: the engine's (physics, rendering, UI) and the game's own.
void RegisterGameTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick
