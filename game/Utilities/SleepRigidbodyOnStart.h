#pragma once
#include "engine/core/Behaviour.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Utilities {

// Makes its object's body kinematic each time the object becomes active, whatever switched it back in between.
class SleepRigidbodyOnStart : public Engine::Behaviour {
 public:
  static void Describe(Engine::Fields<SleepRigidbodyOnStart>&) {}

 protected:
  void OnEnable() override;
};

}  // namespace Ostwick::Utilities
