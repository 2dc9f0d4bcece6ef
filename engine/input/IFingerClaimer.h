#pragma once
#include <cstdint>

#include "engine/math/Vec2.h"

namespace Engine {

// Something that can take a finger for itself at touch-down (the UI, for a finger that lands on a button). A claimed
// finger never enters the finger list the game reads, for its whole life.
class IFingerClaimer {
 public:
  virtual ~IFingerClaimer() = default;
  // True keeps the finger.
  virtual bool ClaimFinger(std::int64_t id, Vec2 position) = 0;
  virtual void ClaimedFingerMoved(std::int64_t id, Vec2 position) = 0;
  // `cancelled`: the finger was lost (focus loss) rather than lifted.
  virtual void ClaimedFingerUp(std::int64_t id, bool cancelled) = 0;
};

}  // namespace Engine
