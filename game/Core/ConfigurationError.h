#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace Ostwick::Core {

// A scene authored without a collaborator a component needs. Reported once, when the scene starts, naming the object,
// so that a level designer sees it at once; the component then skips the step that needed it.
class ConfigurationError {
 public:
  ConfigurationError() = delete;

  // Writes "Configuration error in '<object path>' (<component type>): <problem>" to the error log.
  static void Report(const Engine::Component& component, std::string_view problem);
};

}  // namespace Ostwick::Core
