#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RigidBody.h"

namespace Engine {
template <class T>
class Fields;
class MeshRenderer;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Penetration {

// A short-lived loose piece: thrown with a random velocity, faded out over its life, then destroyed.
class ProceduralVelocity : public Engine::Behaviour {
 public:
  Engine::Vec3 minSpeed;
  Engine::Vec3 maxSpeed;
  // Seconds of game time.
  float lifeTime = 1.0f;

  static void Describe(Engine::Fields<ProceduralVelocity>& f);

 protected:
  void OnStart() override;

 private:
  Engine::Routine FadeOut();

  Engine::Ref<Engine::RigidBody> _rb;
  Engine::Ref<Engine::MeshRenderer> _renderer;
};

}  // namespace Ostwick::TeleportSystem::Penetration
