#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::TeleportSystem::Effects {

// Registers the released-energy world effects under their class names, so that scene files can name them.
void RegisterEffectsTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::TeleportSystem::Effects
