#include "game/TeleportSystem/Penetration/DriftPrefetch.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "game/TeleportSystem/Penetration/DriftState.h"

namespace Ostwick::TeleportSystem::Penetration {

void DriftPrefetch::Step(std::int64_t frame, const DriftState& drift) {
  if (frame != _frame) {
    _frame = frame;
    _write ^= 1u;
    _lastCount = _count;
    _count = 0;
    _skipped = 0;
  }
  const auto& last = _steps[_write ^ 1];
  // The drifts that ended since lie before this one in the last frame's order (they all last as long, so they end
  // in the order they began): find by how many places the order has moved.
  std::size_t at = std::size_t{_count} + _skipped;
  if (at >= _lastCount || last[at] != &drift) {
    for (std::size_t i = at + 1; i < std::min<std::size_t>(_lastCount, at + SearchWindow); ++i) {
      if (last[i] == &drift) {
        _skipped = static_cast<std::uint32_t>(i - _count);
        break;
      }
    }
    at = std::size_t{_count} + _skipped;
  }
  if (at + 2 * Distance < _lastCount) {
    __builtin_prefetch(last[at + 2 * Distance]);
  }
  if (at + Distance < _lastCount) {
    if (const Engine::SceneNode* node = last[at + Distance]->node) {
      node->PrefetchMoveFields();
    }
  }
  if (_count < Capacity) {
    _steps[_write][_count++] = &drift;
  }
}

}  // namespace Ostwick::TeleportSystem::Penetration
