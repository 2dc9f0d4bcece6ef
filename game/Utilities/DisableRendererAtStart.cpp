/*
 * Switches off the MeshRenderer on the object at start and reports a configuration error when
 * there is none.
 */
#include "game/Utilities/DisableRendererAtStart.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::Utilities {

void DisableRendererAtStart::OnStart() {
  if (auto* renderer = sceneObject().GetComponent<Engine::MeshRenderer>()) {
    renderer->SetEnabled(false);
  } else {
    Core::ConfigurationError::Report(*this, "no MeshRenderer on the object to hide");
  }
}

}  // namespace Ostwick::Utilities
