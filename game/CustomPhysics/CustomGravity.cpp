#include "game/CustomPhysics/CustomGravity.h"

#include "engine/assets/Fields.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Core/ConfigurationError.h"
#include "game/Core/GameManager.h"
#include "game/Player/PlayerMovement.h"

namespace Ostwick::CustomPhysics {

void CustomGravity::Describe(Engine::Fields<CustomGravity>& f) {
  f.Add("isGravityOn", &CustomGravity::_isGravityOn)
      .Add("useGlobalScale", &CustomGravity::useGlobalScale)
      .Add("gravityScale", &CustomGravity::gravityScale)
      .State("_currentGravityScale", &CustomGravity::_currentGravityScale);
}

void CustomGravity::OnStart() {
  _rb = sceneObject().GetComponent<Engine::RigidBody>();
  _world = Engine::PhysicsWorld::Find(*runtime());
  if (!_rb || _world == nullptr) {
    Core::ConfigurationError::Report(*this, "needs a RigidBody on its object and a physics world; it does nothing");
    return;
  }
  _rb->SetUseGravity(false);
  SetScale();
}

void CustomGravity::SetScale() {
  _currentGravityScale = useGlobalScale ? Core::GameManager::I->gravityScale : gravityScale;
}

void CustomGravity::SetScaleOnChange() {
  gravityScale = Core::GameManager::I->gravityScale;
}

void CustomGravity::SetGravityOn(bool on) {
  _isGravityOn = on;
  if (on) {
    ResumeFixedStepCalls();
  }
}

void CustomGravity::OnFixedStep() {
  if (!_isGravityOn || _world == nullptr) {
    // Most debris spends most of its life drifting or sinking without gravity: thousands of calls a step that would
    // do nothing.
    PauseFixedStepCalls();
    return;
  }
  if (player().isMovementOverriden) {
    return;
  }
  Engine::RigidBody& rb = *_rb;
  // Like the engine's own gravity, it leaves a body that has come to rest asleep: a force would wake it every step,
  // and a lane strewn with resting bodies would keep them all in the simulation for good. A touch wakes it again.
  if (rb.IsSleeping()) {
    return;
  }
  rb.AddForce(_world->gravity() * _currentGravityScale, Engine::ForceMode::Acceleration);
}

const Player::PlayerMovement& CustomGravity::player() {
  // The scene's one player lives as long as the scene, so it is looked up again only once the one found has gone;
  // every falling body asks every fixed step.
  if (const Player::PlayerMovement* p = _player.Get()) {
    return *p;
  }
  _player = Player::PlayerMovement::I;
  return *_player;
}

}  // namespace Ostwick::CustomPhysics
