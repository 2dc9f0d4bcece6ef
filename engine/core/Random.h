#pragma once
#include <cstdint>

namespace Engine {

class Component;
class Runtime;

// A small, seedable uniform source (xoshiro128**). The same seed gives the same sequence on every platform, which
// headless runs and their traces rely on. Each runtime has its own (Runtime::random(), Random::Of); the frame loop
// seeds it from --seed.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed);

  void Seed(std::uint64_t seed);
  std::uint32_t NextUInt();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [min, max], both ends included (the bounds may come in either order).
  float Range(float min, float max);
  // Uniform in [min, max); min when the range is empty.
  int Range(int min, int max);

  // The source of the runtime `component` lives in; raises Error outside a running scene.
  static Random& Of(const Component& component);
  static Random& Of(Runtime& runtime);

 private:
  std::uint32_t _s[4];
};

}  // namespace Engine
