#pragma once
#include <cstdint>

#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"

namespace Engine {
class SceneNode;
}

namespace Ostwick::TeleportSystem::Penetration {

class DriftContext;

// What a drift step reads, taken at the drift's start: one cache line of its own, so that a step of hundreds of
// drifting cubes reads this and its cube's node, not its component or a routine frame spread over several lines.
struct alignas(64) DriftState {
  Engine::SceneNode* node = nullptr;
  DriftContext* context = nullptr;
  // The curve's keys shared by the drifts along it; none when the drift reads its component's curve.
  const Engine::Curve::Key* keys = nullptr;
  Engine::Vec3 origin;
  Engine::Vec3 axis;
  // Along the axis, forward or backward.
  float distance = 0.0f;
  float t = 0.0f;
  float duration = 0.0f;
  std::uint32_t keyCount = 0;
};
static_assert(sizeof(DriftState) == 64);

}  // namespace Ostwick::TeleportSystem::Penetration
