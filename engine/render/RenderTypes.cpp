/*
 * Ties the renderer's component classes to text names in the registry the caller passes in.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleObject.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  // Scene files hold these strings, so changing one would cut off files that use the old name; the
  // C++ class can be renamed as long as its string stays.
  registry.AddComponent<Animator>("Animator");
  registry.AddComponent<Camera>("Camera");
  registry.AddComponent<Environment>("Environment");
  registry.AddComponent<Light>("Light");
  registry.AddComponent<LineRenderer>("LineRenderer");
  registry.AddComponent<MeshRenderer>("MeshRenderer");
  registry.AddComponent<ParticleObject>("ParticleObject");
  registry.AddComponent<PostProcessVolume>("PostProcessVolume");
  registry.AddComponent<TrailRenderer>("TrailRenderer");
}

}  // namespace Engine
