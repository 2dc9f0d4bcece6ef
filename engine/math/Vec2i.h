/*
 * A pair of ints with exact component-wise arithmetic and equality, all usable in constant
 * expressions.
 */
#pragma once

namespace Engine {

struct Vec2i {
  int x = 0, y = 0;

  constexpr Vec2i operator+(Vec2i o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2i operator-(Vec2i o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2i operator-() const { return {-x, -y}; }
  // Components are plain signed ints, so a result outside their range is undefined behaviour, not
  // a wrap-around.
  constexpr Vec2i operator*(int s) const { return {x * s, y * s}; }
  constexpr Vec2i& operator+=(Vec2i o) { return *this = *this + o; }
  constexpr Vec2i& operator-=(Vec2i o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2i&) const = default;

  static constexpr Vec2i Zero() { return {0, 0}; }
  static constexpr Vec2i One() { return {1, 1}; }
};

constexpr Vec2i operator*(int s, Vec2i v) {
  return v * s;
}

}  // namespace Engine
