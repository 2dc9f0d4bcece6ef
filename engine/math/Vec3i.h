/*
 * Three ints with exact component-wise arithmetic and equality, the compound operators being built
 * on the binary ones.
 */
#pragma once

namespace Engine {

struct Vec3i {
  int x = 0, y = 0, z = 0;

  constexpr Vec3i operator+(Vec3i o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3i operator-(Vec3i o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3i operator-() const { return {-x, -y, -z}; }
  // As with any signed int arithmetic, a product that overflows is undefined, so keep components
  // and factor small enough.
  constexpr Vec3i operator*(int s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3i& operator+=(Vec3i o) { return *this = *this + o; }
  constexpr Vec3i& operator-=(Vec3i o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3i&) const = default;

  static constexpr Vec3i Zero() { return {0, 0, 0}; }
  static constexpr Vec3i One() { return {1, 1, 1}; }
};

constexpr Vec3i operator*(int s, Vec3i v) {
  return v * s;
}

}  // namespace Engine
