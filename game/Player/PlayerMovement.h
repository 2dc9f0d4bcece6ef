#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/LayerBits.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Core/Utilities/Singleton.h"
#include "game/CustomPhysics/CustomGravity.h"

namespace Engine {
template <class T>
class Fields;
class PhysicsWorld;
}  // namespace Engine

namespace Ostwick::Player {

// Makes the player a runner: every fixed step it checks the ground with a row of short rays under the body, reports
// touching and leaving the ground, pushes forward up to the run speed and reports falling.
class PlayerMovement : public Core::Utilities::Singleton<PlayerMovement> {
 public:
  using GroundHandler = Engine::Delegate<void()>;
  using LeaveGroundHandler = Engine::Delegate<void()>;

  static constexpr float SkinWidth = 0.015f;
  static constexpr float RayGap = 0.2f;

  bool gainSpeedOnlyWhileRunning = false;
  float accelerationSpeed = 10.0f;
  float runSpeed = 7.0f;
  Engine::LayerBits groundCheckLayerMask;

  Engine::Ref<Engine::RigidBody> rb;
  Engine::Ref<CustomPhysics::CustomGravity> customGravity;
  Engine::Ref<Engine::SphereCollider> sphereCollider;
  bool isGrounded = false;

  // Class-level: they outlive the player and survive scene loads.
  static inline Engine::Event<GroundHandler, PlayerMovement> OnTouchGround{"PlayerMovement", "OnTouchGround"};
  static inline Engine::Event<LeaveGroundHandler, PlayerMovement> OnLeaveGround{"PlayerMovement", "OnLeaveGround"};

  static void Describe(Engine::Fields<PlayerMovement>& f);

  void LeaveGround();

  // While true the runner does nothing at all and every custom gravity in the scene pauses; the game flow sets it.
  bool isMovementOverriden() const { return _isMovementOverriden; }
  void SetMovementOverriden(bool overridden);

  int verticalRayCount() const { return _verticalRayCount; }
  float verticalRaySpacing() const { return _verticalRaySpacing; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedStep() override;

 private:
  static constexpr float RayLength = 0.1f + SkinWidth;

  void CalculateRaySpacing();
  void GroundCheck();
  void UpdateRaycastOrigin();
  void TouchGround();
  void RunnerMovement();
  void FallCheck();

  int _verticalRayCount = 0;
  float _verticalRaySpacing = 0.0f;
  Engine::Vec3 _raycastOrigin;
  bool _wasGrounded = false;
  bool _isMovementOverriden = false;
  Engine::PhysicsWorld* _world = nullptr;
};

}  // namespace Ostwick::Player
