#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace Engine {

// Enumerations are written in files by name. An enumeration declares its names once, next to itself, with a function
// found by argument-dependent lookup:
//
//   enum class PreviewLook { Positive, Negative };
//   constexpr Engine::EnumTable<PreviewLook, 2> EnumNames(PreviewLook) {
//     return {{{PreviewLook::Positive, "Positive"}, {PreviewLook::Negative, "Negative"}}};
//   }
template <class E, std::size_t N>
using EnumTable = std::array<std::pair<E, std::string_view>, N>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames(E{});
};

template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const auto& [v, name] : EnumNames(E{})) {
    if (v == value) {
      return name;
    }
  }
  return {};
}

}  // namespace Engine
