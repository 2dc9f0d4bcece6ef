#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::TeleportSystem::Previews {

// Registers the landing preview's components under their class names, so that scene files can name them.
void RegisterPreviewsTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::TeleportSystem::Previews
