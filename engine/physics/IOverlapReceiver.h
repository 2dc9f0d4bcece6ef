#pragma once

namespace Engine {

class Collider;

// Implemented by behaviours that want to hear about trigger volumes: a pair overlaps when at least one of its two
// colliders is a trigger. Called after the physics step, inside the fixed-step phase, for behaviours that are active
// and enabled, on the collider's object and (when different) on the object of the body it belongs to.
class IOverlapReceiver {
 public:
  virtual ~IOverlapReceiver() = default;
  virtual void OnOverlapBegin(Collider& other) { (void)other; }
  virtual void OnOverlapEnd(Collider& other) { (void)other; }
};

}  // namespace Engine
