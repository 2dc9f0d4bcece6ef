/*
 * Runs the player forward in fixed steps. OnCreate collects the body, gravity and collider, and
 * OnStart needs them to set the drag and lay out the ray row. Each step then checks the ground,
 * raises an event on a change, pushes the body and looks for a fall, in that order. The step does
 * nothing until the start input has come.
 */
#include "game/Player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Core/ConfigurationError.h"
#include "game/Core/GameManager.h"
#include "game/Core/Utilities/Ext.h"

namespace Ostwick::Player {

void PlayerMovement::Describe(Engine::Fields<PlayerMovement>& f) {
  f.Add("gainSpeedOnlyWhileRunning", &PlayerMovement::gainSpeedOnlyWhileRunning)
      .Add("accelerationSpeed", &PlayerMovement::accelerationSpeed)
      .Add("runSpeed", &PlayerMovement::runSpeed)
      .Add("groundCheckLayerMask", &PlayerMovement::groundCheckLayerMask)
      .State("isGrounded", &PlayerMovement::isGrounded)
      .State("isMovementOverriden", &PlayerMovement::_isMovementOverriden);
}

void PlayerMovement::OnCreate() {
  Singleton<PlayerMovement>::OnCreate();
  const Engine::SceneObject& own = sceneObject();
  rb = own.GetComponent<Engine::RigidBody>();
  customGravity = own.GetComponent<CustomPhysics::CustomGravity>();
  sphereCollider = own.GetComponent<Engine::SphereCollider>();
}

void PlayerMovement::OnStart() {
  _world = Engine::PhysicsWorld::Find(*runtime());
  if (_world == nullptr) {
    Core::ConfigurationError::Report(*this, "the scene has no physics world; the runner does not run");
  }
  customGravity->SetScale();
  rb->SetDrag(Core::GameManager::I->linearDrag);
  CalculateRaySpacing();
  if (_isMovementOverriden && I.Get() == this) {
    // Copied overridden with a template: the bodies that started before it must pause too.
    CustomPhysics::CustomGravity::RefreshAll(*runtime());
  }
}

void PlayerMovement::SetMovementOverriden(bool overridden) {
  if (overridden == _isMovementOverriden) {
    return;
  }
  // Stored before the refresh, so code run by it already reads the new value.
  _isMovementOverriden = overridden;
  if (Engine::Runtime* r = runtime(); r != nullptr && I.Get() == this) {
    CustomPhysics::CustomGravity::RefreshAll(*r);
  }
}

void PlayerMovement::CalculateRaySpacing() {
  const Engine::Bounds bounds = sphereCollider->bounds().Expanded(SkinWidth * -2.0f);
  const float width = bounds.size().x;
  // The nearest count, halves to even (a width of 0.9 gives 4 rays, not 5).
  _verticalRayCount = std::max(static_cast<int>(std::nearbyint(width / RayGap)), 2);
  // A width of 0.8 gives 4 rays with 3 gaps of about 0.267. The minimum of 2 rays keeps the
  // divisor above zero.
  _verticalRaySpacing = width / static_cast<float>(_verticalRayCount - 1);
}

void PlayerMovement::OnFixedStep() {
  if (_world == nullptr || !Core::GameManager::I->isStartInputPressed || _isMovementOverriden) {
    return;
  }
  GroundCheck();
  if (_wasGrounded && !isGrounded) {
    LeaveGround();
  } else if (!_wasGrounded && isGrounded) {
    TouchGround();
  }
  RunnerMovement();
  FallCheck();
}

void PlayerMovement::GroundCheck() {
  if (_isMovementOverriden) {
    return;
  }
  // The last result is saved before it is cleared, because OnFixedStep compares the two to detect
  // landing and take-off.
  _wasGrounded = isGrounded;
  isGrounded = false;
  // A body rising more than 0.1 units per step counts as airborne without casting rays; with a
  // step of 0.02 s that means a speed above 5.
  if (rb->velocity().y * clock().fixedDeltaTime() > 0.1f) {
    return;
  }
  UpdateRaycastOrigin();
  for (int i = 0; i < _verticalRayCount; ++i) {
    const Engine::Vec3 origin =
        _raycastOrigin + Engine::Vec3::Forward() * (_verticalRaySpacing * static_cast<float>(i));
    const auto hit = _world->Raycast(origin, Engine::Vec3::Down(), RayLength, groundCheckLayerMask);
    // A trigger volume under a ray is not ground; the next ray may still find some.
    if (hit && !hit->collider->isTrigger()) {
      isGrounded = true;
      return;
    }
  }
}

void PlayerMovement::UpdateRaycastOrigin() {
  _raycastOrigin = sphereCollider->bounds().Expanded(SkinWidth * -2.0f).min();
}

void PlayerMovement::LeaveGround() {
  isGrounded = false;
  OnLeaveGround.Raise();
}

void PlayerMovement::TouchGround() {
  OnTouchGround.Raise();
}

void PlayerMovement::RunnerMovement() {
  if (gainSpeedOnlyWhileRunning && !isGrounded) {
    return;
  }
  // At or above the run speed there is no push, but no braking either, so a higher starting speed
  // is not cut here.
  if (rb->velocity().z < runSpeed) {
    rb->AddForce({0.0f, 0.0f, accelerationSpeed}, Engine::ForceMode::Force);
  }
}

void PlayerMovement::FallCheck() {
  // Holds on each airborne step with a downward speed, so OnLeaveGround is raised repeatedly
  // during a fall and its listeners must accept repeats.
  if (!isGrounded && Core::Utilities::Ext::Format(rb->velocity().y, 3) < 0.0f) {
    LeaveGround();
  }
}

}  // namespace Ostwick::Player
