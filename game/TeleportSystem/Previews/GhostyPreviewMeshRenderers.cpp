/*
 * Fills the public renderer list once at start; clearing it first keeps a repeated start from
 * listing a renderer twice.
 */
#include "game/TeleportSystem/Previews/GhostyPreviewMeshRenderers.h"

#include "engine/core/SceneObject.h"

namespace Ostwick::TeleportSystem::Previews {

void GhostyPreviewMeshRenderers::OnStart() {
  meshRenderers.clear();
  for (Engine::MeshRenderer* renderer : sceneObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
    meshRenderers.emplace_back(renderer);
  }
}

}  // namespace Ostwick::TeleportSystem::Previews
