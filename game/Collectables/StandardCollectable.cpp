/*
 * Counts a pickup once in the shared resource, then announces it and destroys its object.
 */
#include "game/Collectables/StandardCollectable.h"

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "game/Core/ResourceManager.h"

namespace Ostwick::Collectables {

void StandardCollectable::Describe(Engine::Fields<StandardCollectable>& f) {
  f.State("collected", &StandardCollectable::_collected);
}

void StandardCollectable::Collect() {
  if (_collected) {
    return;
  }
  // Set before the event, so a listener that calls Collect again cannot add a second unit.
  _collected = true;
  Core::ResourceManager& resources = *Core::ResourceManager::I;
  resources.SetResource(resources.Resource() + 1);
  // Listeners run with the new total already stored and before destruction is requested.
  OnCollect.Raise();
  runtime()->Destroy(sceneObject());
}

}  // namespace Ostwick::Collectables
