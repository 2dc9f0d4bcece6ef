#pragma once
#include <cstdint>

namespace Engine {

// A set of the 32 layers. A layer number picks bit (layer mod 32), counted the two's-complement way for negative
// numbers (-1 is bit 31), the same bit a shift by the layer number gives in languages that mask shift counts.
struct LayerBits {
  std::uint32_t bits = 0;

  static constexpr std::uint32_t Bit(int layer) { return std::uint32_t{1} << (static_cast<unsigned>(layer) & 31u); }

  constexpr bool Contains(int layer) const { return (bits & Bit(layer)) != 0; }
  constexpr LayerBits With(int layer) const { return {bits | Bit(layer)}; }
  constexpr LayerBits Without(int layer) const { return {bits & ~Bit(layer)}; }
  constexpr bool Empty() const { return bits == 0; }

  static constexpr LayerBits All() { return {0xFFFFFFFFu}; }
  static constexpr LayerBits None() { return {0}; }
  static constexpr LayerBits Of(int layer) { return {Bit(layer)}; }

  constexpr LayerBits operator|(LayerBits o) const { return {bits | o.bits}; }
  constexpr LayerBits operator&(LayerBits o) const { return {bits & o.bits}; }
  constexpr LayerBits operator~() const { return {~bits}; }
  constexpr LayerBits& operator|=(LayerBits o) { return *this = *this | o; }
  constexpr LayerBits& operator&=(LayerBits o) { return *this = *this & o; }
  constexpr bool operator==(const LayerBits&) const = default;
};

}  // namespace Engine
