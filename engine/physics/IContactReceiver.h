#pragma once
#include "engine/physics/Contact.h"

namespace Engine {

// Implemented by behaviours that want to hear about solid contacts (both colliders solid, at least one on a dynamic
// body). Delivered like IOverlapReceiver calls.
class IContactReceiver {
 public:
  virtual ~IContactReceiver() = default;
  virtual void OnContactBegin(const Contact& contact) { (void)contact; }
  virtual void OnContactEnd(const Contact& contact) { (void)contact; }
};

}  // namespace Engine
