#pragma once
#include <cstdint>

namespace Engine {
class SceneNode;
}  // namespace Engine

namespace Engine::Detail {

class BodyImpl;

// What the per-step pass reads of a registered body, kept side by side in the world's list (eight to three cache
// lines), so that a body that needs nothing but the pass's own work costs no trip to its record. The record stays the
// truth for the flags and the drag; the world copies them here whenever they change. The version is kept here alone.
// A body's record starts on a cache line (BulletPooled), so the low bits of its address are zeros: the flags are kept
// in them, and the slot is 24 bytes where a field of their own would make it 32.
class BodySlot {
 public:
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
  static constexpr std::uintptr_t FlagBits = 31;

  BodySlot(BodyImpl& b, SceneNode* n) : node(n), _record(reinterpret_cast<char*>(&b)) {}

  BodyImpl* body() const {
    return reinterpret_cast<BodyImpl*>(_record - (reinterpret_cast<std::uintptr_t>(_record) & FlagBits));
  }
  std::uint8_t flags() const { return static_cast<std::uint8_t>(reinterpret_cast<std::uintptr_t>(_record) & FlagBits); }
  bool Has(Flag f) const { return (reinterpret_cast<std::uintptr_t>(_record) & f) != 0; }
  void SetFlags(std::uint8_t flags) {
    char* const start = _record - this->flags();
    _record = start + (flags & FlagBits);
  }

  SceneNode* node = nullptr;
  // The node's transform version when the body last matched it.
  std::uint32_t syncedVersion = 0;
  // A parked body's drag is kept with its motion, in the world's list of parked bodies; its place in that list is
  // kept here instead. The Parked flag says which of the two this is.
  union {
    float drag = 0.0f;
    std::uint32_t parkedIndex;
  };

 private:
  // The record's address plus the flags (within the record: it is far longer than 31 bytes).
  char* _record;
};

static_assert(sizeof(BodySlot) == 24);

}  // namespace Engine::Detail
