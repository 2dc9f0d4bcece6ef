/*
 * Shows where a charging teleport would land: it moves a ghost object to the landing point and
 * gives the ghost's renderers the material that wins a vote among the preview providers on this
 * object. OnStart collects the voters, PreviewOnCharge places, votes and dresses in that order,
 * and PreviewOnRelease hides the ghost until the next charge. Faults in the setup are reported
 * once and then passed over, so a charge goes on with whatever is present.
 */
#include "game/TeleportSystem/Previews/GhostPreviewObject.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFieldCodecs.h"
#include "game/Core/ConfigurationError.h"
#include "game/TeleportSystem/Previews/GhostyPreviewMeshRenderers.h"

namespace Ostwick::TeleportSystem::Previews {

void GhostPreviewObject::Describe(Engine::Fields<GhostPreviewObject>& f) {
  f.Add("previewObject", &GhostPreviewObject::previewObject)
      .Add("defaultMaterial", &GhostPreviewObject::defaultMaterial);
}

void GhostPreviewObject::OnStart() {
  _previewTypeProviders.clear();
  for (IProvidePreviewType* provider : sceneObject().GetComponents<IProvidePreviewType>()) {
    _previewTypeProviders.emplace_back(provider);
  }
  if (_previewTypeProviders.empty()) {
    Core::ConfigurationError::Report(*this, "no IProvidePreviewType on the object; the ghost keeps its own look");
  }
}

void GhostPreviewObject::PreviewOnCharge(Engine::Vec3 teleportPosition, bool canTeleport) {
  Engine::SceneObject* ghost = previewObject.Get();
  if (ghost == nullptr) {
    // The flag stays set after the first report, so further charge calls do not fill the log.
    if (!_reportedNoObject) {
      _reportedNoObject = true;
      Core::ConfigurationError::Report(*this, "previewObject is not set; no ghost shows the landing");
    }
  } else {
    if (!ghost->activeSelf()) {
      ghost->SetActive(true);
    }
    ghost->node().SetPosition(teleportPosition);
  }
  // The vote goes on without a ghost object, because Dress finds its renderers through
  // GhostyPreviewMeshRenderers and not through previewObject.
  const PreviewTypeContainer* winner = Vote(teleportPosition, canTeleport);
  if (winner == nullptr) {
    return;
  }
  if (winner->previewMaterial == nullptr) {
    if (!_reportedNoMaterial) {
      _reportedNoMaterial = true;
      Engine::Log::Error("'{}': the winning preview vote has no material; the ghost keeps its look",
                         sceneObject().path());
    }
    // Going on would write null into every material slot of the ghost.
    return;
  }
  Dress(winner->previewMaterial);
}

void GhostPreviewObject::PreviewOnRelease(float /*energy*/) {
  if (Engine::SceneObject* ghost = previewObject.Get()) {
    ghost->SetActive(false);
  }
}

const PreviewTypeContainer* GhostPreviewObject::Vote(Engine::Vec3 teleportPosition, bool canTeleport) {
  const PreviewTypeContainer* winner = nullptr;
  for (const Engine::Ref<IProvidePreviewType>& ref : _previewTypeProviders) {
    IProvidePreviewType* provider = ref.Get();
    if (provider == nullptr) {
      continue;
    }
    // Only the address is kept, so the container a provider returns must outlive the call, until
    // PreviewOnCharge has dressed the ghost with it.
    const PreviewTypeContainer& vote = provider->GetPreviewType(teleportPosition, canTeleport);
    // The first live provider leads whatever its priority, even a negative one. The strict
    // comparison leaves a tie with the earlier provider: of the priorities 1, 3, 3 the second
    // wins.
    if (winner == nullptr || vote.priority > winner->priority) {
      winner = &vote;
    }
  }
  return winner;
}

// In place: every slot of every ghost renderer gets the material, the lists keep their length and storage.
void GhostPreviewObject::Dress(const std::shared_ptr<Engine::Material>& material) {
  GhostyPreviewMeshRenderers* renderers = GhostyPreviewMeshRenderers::I.Get();
  if (renderers == nullptr) {
    if (!_reportedNoRenderers) {
      _reportedNoRenderers = true;
      Core::ConfigurationError::Report(*this, "no GhostyPreviewMeshRenderers in the scene; the ghost is not dressed");
    }
    return;
  }
  for (const Engine::Ref<Engine::MeshRenderer>& ref : renderers->meshRenderers) {
    if (Engine::MeshRenderer* renderer = ref.Get()) {
      for (std::shared_ptr<Engine::Material>& slot : renderer->materials) {
        // While the same material keeps winning, no slot is written and no reference count
        // changes.
        if (slot != material) {
          slot = material;
        }
      }
    }
  }
}

}  // namespace Ostwick::TeleportSystem::Previews
