#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

namespace Engine {
template <class T>
class Fields;
class PhysicsWorld;
}  // namespace Engine

namespace Ostwick::Player {
class PlayerMovement;
}

namespace Ostwick::CustomPhysics {

// The game's own gravity on a rigid body, in place of the engine's: one global scale tunes how heavy everything
// feels, it can be switched per body at run time, and it pauses while the player's movement is overridden.
class CustomGravity : public Engine::Behaviour {
 public:
  bool useGlobalScale = true;
  float gravityScale = 0.0f;

  static void Describe(Engine::Fields<CustomGravity>& f);

  // Whether gravity is applied; authored as isGravityOn, and switched at run time by the components that hold a
  // body still or let it fall.
  bool isGravityOn() const { return _isGravityOn; }
  void SetGravityOn(bool on);

  // Samples the scale in force: GameManager's global one, or this body's own.
  void SetScale();
  void SetScale(float scale) { _currentGravityScale = scale; }
  float currentGravityScale() const { return _currentGravityScale; }

 protected:
  void OnStart() override;
  void OnFixedStep() override;

 private:
  // An authoring convenience: takes the global scale as this body's own.
  void SetScaleOnChange();
  // The scene's player movement; raises NullReferenceError when the scene has none.
  const Player::PlayerMovement& player();

  // Written only through SetGravityOn: a body without gravity is not called every fixed step, and switching it on
  // is what brings the calls back.
  bool _isGravityOn = true;
  float _currentGravityScale = 0.0f;
  Engine::Ref<Engine::RigidBody> _rb;
  Engine::PhysicsWorld* _world = nullptr;
  Engine::Ref<Player::PlayerMovement> _player;
};

}  // namespace Ostwick::CustomPhysics
