#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

namespace Engine {
template <class T>
class Fields;
class PhysicsWorld;
class Runtime;
}  // namespace Engine

namespace Ostwick::Player {
class PlayerMovement;
}

namespace Ostwick::CustomPhysics {

// The game's own gravity on a rigid body, in place of the engine's: one global scale tunes how heavy everything
// feels, it can be switched per body at run time, and it pauses while the player's movement is overridden. The body
// carries it as a gravity of its own, set whenever one of these changes, rather than taking a force every step.
class CustomGravity : public Engine::Behaviour {
 public:
  bool useGlobalScale = true;
  float gravityScale = 0.0f;

  static void Describe(Engine::Fields<CustomGravity>& f);
  // Sets every active body's gravity again: the player's movement override, which pauses them all, has changed.
  static void RefreshAll(Engine::Runtime& runtime);

  // Whether gravity is applied; authored as isGravityOn, and switched at run time by the components that hold a
  // body still or let it fall.
  bool isGravityOn() const { return _isGravityOn; }
  void SetGravityOn(bool on);

  // Samples the scale in force: GameManager's global one, or this body's own.
  void SetScale();
  void SetScale(float scale);
  float currentGravityScale() const { return _currentGravityScale; }

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // An authoring convenience: takes the global scale as this body's own.
  void SetScaleOnChange();
  // Gives the body the acceleration in force now: the scale while gravity is on, the component enabled and the
  // player's movement not overridden; none otherwise.
  void Apply();
  void Release();
  // The scene's player movement; reported once when the scene has none.
  const Player::PlayerMovement* player();

  // Written only through SetGravityOn, which hands the change to the body.
  bool _isGravityOn = true;
  bool _enabledNow = false;
  bool _reportedNoPlayer = false;
  float _currentGravityScale = 0.0f;
  Engine::Ref<Engine::RigidBody> _rb;
  Engine::PhysicsWorld* _world = nullptr;
  Engine::Ref<Player::PlayerMovement> _player;
};

}  // namespace Ostwick::CustomPhysics
