#pragma once
#include "engine/core/Behaviour.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Utilities {

// Hides its object's mesh on start; the object stays active with its colliders (an invisible wall, a trigger that
// is shown while authoring).
class DisableRendererAtStart : public Engine::Behaviour {
 public:
  static void Describe(Engine::Fields<DisableRendererAtStart>&) {}

 protected:
  void OnStart() override;
};

}  // namespace Ostwick::Utilities
