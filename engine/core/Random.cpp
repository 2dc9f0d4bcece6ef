/*
 * Expands a 64-bit seed into four 32-bit words of state and draws numbers from them. Value and
 * both Range overloads rest on NextUInt, so every draw advances the same sequence and the order of
 * calls decides the results.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace Engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// k must lie in 1 to 31: at 0 the right shift would be by 32, which is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}
}  // namespace

Random::Random(std::uint64_t seed) {
  Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix(x);
  const std::uint64_t b = SplitMix(x);
  _s[0] = static_cast<std::uint32_t>(a);
  _s[1] = static_cast<std::uint32_t>(a >> 32);
  _s[2] = static_cast<std::uint32_t>(b);
  _s[3] = static_cast<std::uint32_t>(b >> 32);
  // An all-zero state would yield zeros forever.
  if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) {
    _s[0] = 1;
  }
}

std::uint32_t Random::NextUInt() {
  const std::uint32_t result = Rotl(_s[1] * 5, 7) * 9;
  // Taken before the steps below change _s[1].
  const std::uint32_t t = _s[1] << 9;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 11);
  return result;
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  // Returns without a draw, so an empty range leaves the sequence where it was.
  if (max <= min) {
    return min;
  }
  // Widened first, as max - min can overflow an int. For -2 to 3 the span is 5, and a draw of
  // 0x80000000 gives r = 2, hence 0.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift keeps the draw unbiased enough for game use and is the same everywhere.
  const std::uint64_t r = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r));
}

Random& Random::Of(const Component& component) {
  return component.RequireRuntime().random();
}

Random& Random::Of(Runtime& runtime) {
  return runtime.random();
}

}  // namespace Engine
