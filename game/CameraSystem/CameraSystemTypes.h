#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ostwick::CameraSystem {

// Registers the camera controller, its target provider and the camera effects under their class names, so that scene
// files can name them.
void RegisterCameraSystemTypes(Engine::TypeRegistry& registry);

}  // namespace Ostwick::CameraSystem
