#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::TeleportSystem::Teleportation {

// Registers the components of the charge cycle under their class names, so that scene files can name them: the touch
// input that drives it, the manager with its providers, laws and teleport, the input types and dead-zone lock, and
// the slow motion and vignette of the charge.
void RegisterTeleportationTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::TeleportSystem::Teleportation
