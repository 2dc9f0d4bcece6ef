/*
 * Puts the object's path, the component's type name and the problem into one error log line, then
 * returns to the caller.
 */
#include "game/Core/ConfigurationError.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Ostwick::Core {

void ConfigurationError::Report(const Engine::Component& component, std::string_view problem) {
  Engine::Log::Error("Configuration error in '{}' ({}): {}", component.sceneObject().path(), component.typeName(),
                     problem);
}

}  // namespace Ostwick::Core
