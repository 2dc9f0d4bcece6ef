#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "game/TeleportSystem/Previews/IPreviewTeleport.h"
#include "game/TeleportSystem/Previews/IProvidePreviewType.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Previews {

// The landing preview: a ghost of the player stands at the landing point in every charge frame, dressed in the
// look that wins the vote of the providers on this object, and hides at the release.
class GhostPreviewObject : public Engine::Behaviour, public IPreviewTeleport {
 public:
  Engine::Ref<Engine::SceneObject> previewObject;
  // Kept for the files; the looks come from the votes.
  std::shared_ptr<Engine::Material> defaultMaterial;

  void PreviewOnCharge(Engine::Vec3 teleportPosition, bool canTeleport) override;
  void PreviewOnRelease(float energy) override;

  static void Describe(Engine::Fields<GhostPreviewObject>& f);

 protected:
  void OnStart() override;

 private:
  // The first vote of the highest priority, in provider order; every provider is asked, as the obstacle provider
  // tints what it finds when asked. None without providers.
  const PreviewTypeContainer* Vote(Engine::Vec3 teleportPosition, bool canTeleport);
  void Dress(const std::shared_ptr<Engine::Material>& material);

  std::vector<Engine::Ref<IProvidePreviewType>> _previewTypeProviders;
  bool _reportedNoObject = false;
  bool _reportedNoMaterial = false;
  bool _reportedNoRenderers = false;
};

}  // namespace Ostwick::TeleportSystem::Previews
