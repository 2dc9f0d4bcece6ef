#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::TeleportSystem::Penetration {

// Registers the penetration and debris components under their class names, so that scene and template files can
// name them (the debris's dust burst of TeleportSystem/Effects with them).
void RegisterPenetrationTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::TeleportSystem::Penetration
