#pragma once
#include <cstdint>

namespace Engine {
class SceneNode;
}  // namespace Engine

namespace Engine::Detail {

class BodyImpl;

// What the per-step pass reads of a registered body, kept side by side in the world's list (two to a cache line), so
// that a body that needs nothing but the pass's own work costs no trip to its record. The record stays the truth for
// the flags and the drag; the world copies them here whenever they change. The version is kept here alone.
struct BodySlot {
  enum Flag : std::uint8_t {
    Kinematic = 1,
    InCollisionWorld = 2,
    // Compound parts or triggers: their nodes are watched and moved with the body's.
    Parts = 4,
    // A physics move waits for the step.
    Move = 8,
    // Its motion is kept in the world's list beside this one.
    Parked = 16,
  };

  BodyImpl* body = nullptr;
  SceneNode* node = nullptr;
  // The node's transform version when the body last matched it.
  std::uint32_t syncedVersion = 0;
  float drag = 0.0f;
  std::uint8_t flags = 0;

  bool Has(Flag f) const { return (flags & f) != 0; }
};

}  // namespace Engine::Detail
