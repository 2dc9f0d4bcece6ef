#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Curve.h"
#include "game/TeleportSystem/Penetration/DriftPrefetch.h"
#include "game/TeleportSystem/Penetration/DriftState.h"

namespace Engine {
class Clock;
class Runtime;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Penetration {

// What the drifts of one runtime share, and the state of each. Hundreds of cubes drift at once and each takes a step
// every frame: besides its own state and its cube's node, a step reads only what all steps share and so keep warm
// (the frame clock, the curve, the order of the steps).
class DriftContext {
 public:
  // One drift's state for as long as its routine holds it; a drift that ends or is stopped gives it back.
  class Lease {
   public:
    explicit Lease(DriftContext& context) : _drift(&context.Acquire()) {}
    ~Lease() { _drift->context->Release(*_drift); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    DriftState& operator*() const { return *_drift; }

   private:
    DriftState* _drift;
  };

  // Curves of up to this many keys (the shipped drift has two) are shared.
  static constexpr std::size_t SharedKeyCount = 4;

  explicit DriftContext(Engine::Runtime& runtime);

  const Engine::Clock& clock() const { return _clock; }
  DriftPrefetch& prefetch() { return _prefetch; }

  // A copy of `keys` that lives as long as this context, the same one for every drift along the same keys (the cubes
  // of one template drift along one curve); none when the curve has too many keys or there is no room left, and the
  // drift then reads its own curve.
  const Engine::Curve::Key* ShareKeys(std::span<const Engine::Curve::Key> keys);

  // The curve's value at `s`, for `keys` shared by this context. The cubes of one break start their drifts in one
  // frame and step one after another, each to the same point of the same curve: a step at the point and on the keys
  // of the step before takes its value again rather than working it out anew (the same value, bit for bit).
  float Evaluate(const Engine::Curve::Key* keys, std::uint32_t keyCount, float s);

 private:
  // States come in blocks that stay where they are; a block is added only when more drifts than ever before run at
  // once.
  static constexpr std::size_t BlockSize = 64;
  using Block = std::array<DriftState, BlockSize>;

  struct SharedKeys {
    std::array<Engine::Curve::Key, SharedKeyCount> keys{};
    std::size_t count = 0;
  };
  // A level authors a drift or two; more distinct curves than this are read from their components.
  static constexpr std::size_t SharedCurveCount = 8;

  DriftState& Acquire();
  void Release(DriftState& drift);

  const Engine::Clock& _clock;
  // The last evaluation: its keys and point (as bits: -0 and 0, or two NaNs, are different points) and its value.
  const Engine::Curve::Key* _lastKeys = nullptr;
  std::uint32_t _lastPoint = 0;
  float _lastValue = 0.0f;
  std::array<SharedKeys, SharedCurveCount> _shared{};
  std::size_t _sharedCount = 0;
  std::vector<std::unique_ptr<Block>> _blocks;
  std::vector<DriftState*> _free;
  DriftPrefetch _prefetch;
};

}  // namespace Ostwick::TeleportSystem::Penetration
