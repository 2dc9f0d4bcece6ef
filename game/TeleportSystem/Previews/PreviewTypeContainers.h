#pragma once
#include <cstdint>
#include <vector>

#include "game/Core/Utilities/Singleton.h"
#include "game/TeleportSystem/Previews/PreviewTypeContainer.h"

namespace Ostwick::TeleportSystem::Previews {

// The registry of the preview's looks, one record per look, in authored order.
class PreviewTypeContainers : public Core::Utilities::Singleton<PreviewTypeContainers> {
 public:
  std::vector<PreviewTypeContainer> previewTypeContainers;

  // Positive, no material, priority 0: what a missing look reads as.
  static const PreviewTypeContainer& DefaultRecord();

  // The first record of the type; a missing type logs "Provided preview type couldn't be found!" (once per type,
  // not every charge frame) and gives the default record.
  const PreviewTypeContainer& FindContainerType(PreviewTypes previewType);

  // The registry's record for `previewType`, or the default record when the scene has none (reported once per
  // asker, through `reported`).
  static const PreviewTypeContainer& Find(PreviewTypes previewType, const Engine::Component& asker, bool& reported);

  static void Describe(Engine::Fields<PreviewTypeContainers>& f);

 private:
  std::uint32_t _reportedMissing = 0;
};

}  // namespace Ostwick::TeleportSystem::Previews
