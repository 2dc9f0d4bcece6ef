#pragma once
#include <cstdint>

#include "engine/assets/EnumNames.h"

namespace Ostwick::TeleportSystem::Previews {

// The looks of the landing preview.
enum class PreviewTypes : std::int32_t { Positive = 0, Negative = 1 };

constexpr Engine::EnumTable<PreviewTypes, 2> EnumNames(PreviewTypes) {
  return {{{PreviewTypes::Positive, "Positive"}, {PreviewTypes::Negative, "Negative"}}};
}

}  // namespace Ostwick::TeleportSystem::Previews
