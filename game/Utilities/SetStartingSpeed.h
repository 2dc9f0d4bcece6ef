#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RigidBody.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Utilities {

// Gives its object's body a starting velocity when it is created.
class SetStartingSpeed : public Engine::Behaviour {
 public:
  // World units per second.
  Engine::Vec3 velocity;
  // The displacement of Teleport(), which nothing calls yet.
  Engine::Vec3 teleport;

  static void Describe(Engine::Fields<SetStartingSpeed>& f);

 protected:
  void OnCreate() override;

 private:
  // Moves the body by `teleport`, as a physics move.
  void Teleport();

  Engine::Ref<Engine::RigidBody> _rb;
};

}  // namespace Ostwick::Utilities
