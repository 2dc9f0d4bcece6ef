/*
 * Turns a look into its record by a linear search, with one shared default record for a missing
 * look or registry. Providers come in through the static Find, which passes the request to the
 * scene's registry when there is one.
 */
#include "game/TeleportSystem/Previews/PreviewTypeContainers.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/RenderFieldCodecs.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::TeleportSystem::Previews {

void PreviewTypeContainer::Describe(Engine::Fields<PreviewTypeContainer>& f) {
  f.Add("previewType", &PreviewTypeContainer::previewType)
      .Add("previewMaterial", &PreviewTypeContainer::previewMaterial)
      .Add("priority", &PreviewTypeContainer::priority);
}

void PreviewTypeContainers::Describe(Engine::Fields<PreviewTypeContainers>& f) {
  f.Add("previewTypeContainers", &PreviewTypeContainers::previewTypeContainers);
}

const PreviewTypeContainer& PreviewTypeContainers::DefaultRecord() {
  // Static, so the reference handed out stays valid after the call.
  static const PreviewTypeContainer record;
  return record;
}

const PreviewTypeContainer& PreviewTypeContainers::FindContainerType(PreviewTypes previewType) {
  for (const PreviewTypeContainer& record : previewTypeContainers) {
    if (record.previewType == previewType) {
      return record;
    }
  }
  // One bit marks each type already reported: Negative, value 1, uses bit value 2. The mask keeps
  // the shift below 32, the width of the integer.
  const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(previewType) & 31u);
  if ((_reportedMissing & bit) == 0) {
    _reportedMissing |= bit;
    Engine::Log::Error("Provided preview type couldn't be found!");
  }
  return DefaultRecord();
}

const PreviewTypeContainer& PreviewTypeContainers::Find(PreviewTypes previewType, const Engine::Component& asker,
                                                        bool& reported) {
  if (PreviewTypeContainers* registry = I.Get()) {
    return registry->FindContainerType(previewType);
  }
  // The flag belongs to the asker, so each asker with its own flag reports once.
  if (!reported) {
    reported = true;
    Core::ConfigurationError::Report(asker, "no PreviewTypeContainers in the scene; every vote is the default look");
  }
  return DefaultRecord();
}

}  // namespace Ostwick::TeleportSystem::Previews
