#pragma once

namespace Engine {

class Collider;

// Hears every overlap and contact begin and end of a world, once per pair, before the receivers on the two objects
// do (the trace of a run uses it).
class IPairObserver {
 public:
  virtual ~IPairObserver() = default;
  virtual void OnPairEvent(bool trigger, bool begin, const Collider& a, const Collider& b) = 0;
};

}  // namespace Engine
