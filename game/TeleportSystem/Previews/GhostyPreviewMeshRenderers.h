#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/Core/Utilities/Singleton.h"

namespace Ostwick::TeleportSystem::Previews {

// The renderers of the landing ghost, whose materials the ghost's look replaces. It sits on an object that is
// active when the scene starts (the ghost itself is hidden until the first charge frame) and gathers the renderers
// of that object and all its descendants, inactive ones included, in hierarchy order.
class GhostyPreviewMeshRenderers : public Core::Utilities::Singleton<GhostyPreviewMeshRenderers> {
 public:
  std::vector<Engine::Ref<Engine::MeshRenderer>> meshRenderers;

 protected:
  void OnStart() override;
};

}  // namespace Ostwick::TeleportSystem::Previews
