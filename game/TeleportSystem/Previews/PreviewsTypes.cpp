/*
 * Adds the preview components to the registry it is given, each under a string equal to its class
 * name. The strings are written out by hand, so renaming a class does not change the name that
 * scene files use.
 */
#include "game/TeleportSystem/Previews/PreviewsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/TeleportSystem/Previews/GhostPreviewObject.h"
#include "game/TeleportSystem/Previews/GhostyPreviewMeshRenderers.h"
#include "game/TeleportSystem/Previews/NegativePreviewOnLowEnergy.h"
#include "game/TeleportSystem/Previews/NegativePreviewOnObjects.h"
#include "game/TeleportSystem/Previews/PreviewLine.h"
#include "game/TeleportSystem/Previews/PreviewManager.h"
#include "game/TeleportSystem/Previews/PreviewTypeContainers.h"

namespace Ostwick::TeleportSystem::Previews {

// PreviewTypeContainer is absent because it is a plain record, not a component: it is read as part
// of the PreviewTypeContainers list.
void RegisterPreviewsTypes(Engine::TypeRegistry& registry) {
  registry.AddComponent<PreviewManager>("PreviewManager");
  registry.AddComponent<PreviewTypeContainers>("PreviewTypeContainers");
  registry.AddComponent<NegativePreviewOnLowEnergy>("NegativePreviewOnLowEnergy");
  registry.AddComponent<NegativePreviewOnObjects>("NegativePreviewOnObjects");
  registry.AddComponent<GhostPreviewObject>("GhostPreviewObject");
  registry.AddComponent<GhostyPreviewMeshRenderers>("GhostyPreviewMeshRenderers");
  registry.AddComponent<PreviewLine>("PreviewLine");
}

}  // namespace Ostwick::TeleportSystem::Previews
