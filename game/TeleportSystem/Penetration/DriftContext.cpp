#include "game/TeleportSystem/Penetration/DriftContext.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/Runtime.h"

namespace Ostwick::TeleportSystem::Penetration {

DriftContext::DriftContext(Engine::Runtime& runtime) : _clock(runtime.clock()) {}

const Engine::Curve::Key* DriftContext::ShareKeys(std::span<const Engine::Curve::Key> keys) {
  if (keys.size() > SharedKeyCount) {
    return nullptr;
  }
  for (std::size_t i = 0; i < _sharedCount; ++i) {
    SharedKeys& shared = _shared[i];
    // Bit for bit: a step must compute what it would from its own curve, signed zeros included.
    if (shared.count == keys.size() && std::memcmp(shared.keys.data(), keys.data(), keys.size_bytes()) == 0) {
      return shared.keys.data();
    }
  }
  if (_sharedCount == _shared.size()) {
    return nullptr;
  }
  SharedKeys& added = _shared[_sharedCount++];
  std::copy(keys.begin(), keys.end(), added.keys.begin());
  added.count = keys.size();
  return added.keys.data();
}

float DriftContext::Evaluate(const Engine::Curve::Key* keys, std::uint32_t keyCount, float s) {
  const auto point = std::bit_cast<std::uint32_t>(s);
  // Shared keys never change and are never another curve's, so the same address means the same keys.
  if (keys != _lastKeys || point != _lastPoint) {
    _lastKeys = keys;
    _lastPoint = point;
    _lastValue = Engine::Curve::Evaluate({keys, keyCount}, s);
  }
  return _lastValue;
}

DriftState& DriftContext::Acquire() {
  if (_free.empty()) {
    Block& block = *_blocks.emplace_back(std::make_unique<Block>());
    _free.reserve(_blocks.size() * BlockSize);
    for (auto it = block.rbegin(); it != block.rend(); ++it) {
      _free.push_back(&*it);
    }
  }
  DriftState& drift = *_free.back();
  _free.pop_back();
  drift = DriftState{};
  drift.context = this;
  return drift;
}

void DriftContext::Release(DriftState& drift) {
  // The prefetch may still read this state through last frame's order: it then finds no node, rather than the
  // node of a cube that may be gone.
  drift.node = nullptr;
  _free.push_back(&drift);
}

}  // namespace Ostwick::TeleportSystem::Penetration
