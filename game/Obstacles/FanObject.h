#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Obstacles {

// Turns a fan steadily about the vertical axis, upright whatever pushed it.
class FanObject : public Engine::Behaviour {
 public:
  // Degrees per second of game time; negative turns the other way.
  float rotationSpeed = 90.0f;

  static void Describe(Engine::Fields<FanObject>& f);

 protected:
  void OnStart() override;
  void OnFixedStep() override;

 private:
  Engine::Ref<Engine::RigidBody> _rb;
};

}  // namespace Ostwick::Obstacles
