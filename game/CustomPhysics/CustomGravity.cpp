#include "game/CustomPhysics/CustomGravity.h"

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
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

void CustomGravity::RefreshAll(Engine::Runtime& runtime) {
  for (CustomGravity* gravity : runtime.FindAllActive<CustomGravity>()) {
    gravity->Apply();
  }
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

void CustomGravity::OnEnable() {
  _enabledNow = true;
  Apply();
}

void CustomGravity::OnDisable() {
  _enabledNow = false;
  Release();
}

void CustomGravity::OnDestroy() {
  _enabledNow = false;
  Release();
}

void CustomGravity::SetScale() {
  _currentGravityScale = useGlobalScale ? Core::GameManager::I->gravityScale : gravityScale;
  Apply();
}

void CustomGravity::SetScale(float scale) {
  _currentGravityScale = scale;
  Apply();
}

void CustomGravity::SetScaleOnChange() {
  gravityScale = Core::GameManager::I->gravityScale;
}

void CustomGravity::SetGravityOn(bool on) {
  _isGravityOn = on;
  Apply();
}

void CustomGravity::Apply() {
  Engine::RigidBody* rb = _rb.Get();
  if (rb == nullptr || _world == nullptr) {
    return;
  }
  bool falls = _enabledNow && _isGravityOn;
  if (falls) {
    const Player::PlayerMovement* p = player();
    falls = p != nullptr && !p->isMovementOverriden();
  }
  // The body carries the acceleration and Bullet adds it as it would its own gravity: every step, only while the
  // body is awake and dynamic, so that a body come to rest stays asleep until a touch wakes it. Thousands of falling
  // debris cubes then cost no call of their own each step.
  rb->SetOwnGravityScale(falls ? _currentGravityScale : 0.0f);
}

void CustomGravity::Release() {
  if (Engine::RigidBody* rb = _rb.Get()) {
    rb->SetOwnGravityScale(0.0f);
  }
}

const Player::PlayerMovement* CustomGravity::player() {
  // The scene's one player lives as long as the scene, so it is looked up again only once the one found has gone.
  if (const Player::PlayerMovement* p = _player.Get()) {
    return p;
  }
  _player = Player::PlayerMovement::I;
  if (const Player::PlayerMovement* p = _player.Get()) {
    return p;
  }
  if (!_reportedNoPlayer) {
    _reportedNoPlayer = true;
    Core::ConfigurationError::Report(*this, "the scene has no PlayerMovement, whose override it follows; no gravity");
  }
  return nullptr;
}

}  // namespace Ostwick::CustomPhysics
