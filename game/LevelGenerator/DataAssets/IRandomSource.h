#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/Random.h"

namespace Ostwick::LevelGenerator {

// The uniform draws of level generation, handed in by whoever generates (the tool with its --seed, a level scene
// with its runtime's source, a test with a scripted sequence), so that the same seed gives the same levels.
class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  // An integer r with 0 <= r < n; 0 when n is 0 or less.
  virtual std::int64_t DrawBelow(std::int64_t n) = 0;
};

// Draws from an engine random source.
class EngineRandomSource final : public IRandomSource {
 public:
  explicit EngineRandomSource(Engine::Random& random) : _random(random) {}

  std::int64_t DrawBelow(std::int64_t n) override {
    if (n <= 0) {
      return 0;
    }
    if (n <= std::numeric_limits<int>::max()) {
      return _random.Range(0, static_cast<int>(n));
    }
    const std::uint64_t wide = (static_cast<std::uint64_t>(_random.NextUInt()) << 32) | _random.NextUInt();
    return static_cast<std::int64_t>(wide % static_cast<std::uint64_t>(n));
  }

 private:
  Engine::Random& _random;
};

}  // namespace Ostwick::LevelGenerator
