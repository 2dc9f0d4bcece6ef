#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/Core/Utilities/Singleton.h"
#include "game/TeleportSystem/Previews/IPreviewTeleport.h"

namespace Ostwick::TeleportSystem::Previews {

// Hands each charge frame's landing point to the one preview on its object and republishes the three moments of the
// charge for the other previews.
class PreviewManager : public Core::Utilities::Singleton<PreviewManager> {
 public:
  using PreviewHandler = Engine::Delegate<void()>;
  using PreviewChargeHandler = Engine::Delegate<void(Engine::Vec3)>;

  Engine::Event<PreviewHandler, PreviewManager> OnPreviewChargeStart{this, "OnPreviewChargeStart"};
  Engine::Event<PreviewChargeHandler, PreviewManager> OnPreviewCharge{this, "OnPreviewCharge"};
  Engine::Event<PreviewHandler, PreviewManager> OnPreviewRelease{this, "OnPreviewRelease"};

  // Called by the teleport manager only.
  void PreviewOnChargeStart();
  void PreviewOnCharge(Engine::Vec3 teleportPosition, bool canTeleport);
  void PreviewOnRelease(float energy);

 protected:
  void OnStart() override;

 private:
  // None until a preview is attached: the events still run without it.
  Engine::Ref<IPreviewTeleport> _previewTeleport;
};

}  // namespace Ostwick::TeleportSystem::Previews
