#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/Material.h"
#include "game/TeleportSystem/Previews/PreviewTypes.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Previews {

// One look of the landing preview, and a provider's vote for it: the ghost wears the material of the vote with the
// highest priority.
struct PreviewTypeContainer {
  PreviewTypes previewType = PreviewTypes::Positive;
  // None in the default record: a vote that leaves the ghost as it is.
  std::shared_ptr<Engine::Material> previewMaterial;
  std::int32_t priority = 0;

  static void Describe(Engine::Fields<PreviewTypeContainer>& f);
};

}  // namespace Ostwick::TeleportSystem::Previews
