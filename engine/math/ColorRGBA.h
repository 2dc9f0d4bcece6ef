/*
 * A plain colour value with component-wise arithmetic, usable in constant expressions. Results are
 * not clamped, so sums and scaling can leave the nominal range.
 */
#pragma once
#include <cstdint>

namespace Engine {

// Linear colour components, nominally in [0, 1]; a is the opacity.
struct ColorRGBA {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr bool operator==(const ColorRGBA&) const = default;
  // Opacity is scaled along with the colour: White() * 0.5f is half transparent, not an opaque
  // grey.
  constexpr ColorRGBA operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Tinting: component by component.
  constexpr ColorRGBA operator*(ColorRGBA o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr ColorRGBA operator+(ColorRGBA o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

  // t clamped to [0, 1].
  static constexpr ColorRGBA Lerp(ColorRGBA x, ColorRGBA y, float t) {
    // Clamping keeps the result between the two colours: a t of 1.5 gives y.
    t = t < 0 ? 0.0f : (t > 1 ? 1.0f : t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // 0xRRGGBBAA, each byte mapped to [0, 1].
  static constexpr ColorRGBA FromHex(std::uint32_t rgba) {
    // Red is the highest byte: 0xFF800040 gives about (1, 0.502, 0, 0.251).
    return {static_cast<float>((rgba >> 24) & 0xFFu) / 255.0f, static_cast<float>((rgba >> 16) & 0xFFu) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFFu) / 255.0f, static_cast<float>(rgba & 0xFFu) / 255.0f};
  }

  static constexpr ColorRGBA White() { return {1, 1, 1, 1}; }
  static constexpr ColorRGBA Black() { return {0, 0, 0, 1}; }
  static constexpr ColorRGBA Clear() { return {0, 0, 0, 0}; }
  static constexpr ColorRGBA Red() { return {1, 0, 0, 1}; }
  static constexpr ColorRGBA Green() { return {0, 1, 0, 1}; }
  static constexpr ColorRGBA Blue() { return {0, 0, 1, 1}; }
  // A slightly warm yellow, so it does not equal Red() + Green().
  static constexpr ColorRGBA Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr ColorRGBA Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

}  // namespace Engine
