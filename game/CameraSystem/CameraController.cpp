/*
 * Runs the camera from up to three update phases, each doing position first and rotation second,
 * so that the look direction is taken from the place the camera has just moved to. Both stages get
 * their goal from GetDesiredPosition. Providers are looked up once at creation and their offsets
 * are copied once at start. lastDesiredPosition carries the look-at point from one rotation update
 * to the next.
 */
#include "game/CameraSystem/CameraController.h"

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"

namespace Ostwick::CameraSystem {

void CameraController::Describe(Engine::Fields<CameraController>& f) {
  f.Add("update", &CameraController::update)
      .Add("lateUpdate", &CameraController::lateUpdate)
      .Add("fixedUpdate", &CameraController::fixedUpdate)
      .Add("updatePosition", &CameraController::updatePosition)
      .Add("updateRotation", &CameraController::updateRotation)
      .Add("isCameraMovementOverriden", &CameraController::isCameraMovementOverriden)
      .Add("canMove", &CameraController::canMove)
      .Add("positionOffset", &CameraController::positionOffset)
      .Add("rotationOffset", &CameraController::rotationOffset)
      .State("lastDesiredPosition", &CameraController::lastDesiredPosition);
}

void CameraController::OnCreate() {
  Singleton<CameraController>::OnCreate();
  const Engine::SceneObject& own = sceneObject();
  MainCamera = own.GetComponentInChildren<Engine::Camera>();
  _targetPositionProvider = own.GetComponent<Interfaces::ITargetPositionProvider>();
  _positionOffsetProvider = own.GetComponent<Interfaces::IPositionOffsetProvider>();
  _rotationOffsetProvider = own.GetComponent<Interfaces::IRotationOffsetProvider>();
  _followPositionProvider = own.GetComponent<Interfaces::IFollowPosition>();
  _followRotation = own.GetComponent<Interfaces::IFollowRotation>();
}

void CameraController::OnStart() {
  // A provider's offset replaces the authored one, which stays when there is no provider. It is
  // not asked again, so a later change has to be written to positionOffset directly.
  if (auto* provider = _positionOffsetProvider.Get()) {
    positionOffset = provider->GetPositionOffset();
  }
  if (auto* provider = _rotationOffsetProvider.Get()) {
    rotationOffset = provider->GetRotationOffset();
  }
  // Gives the first rotation update a previous look-at point to start from.
  lastDesiredPosition = GetDesiredPosition(true);
}

void CameraController::OnFixedStep() {
  if (fixedUpdate) {
    UpdateCamera(clock().fixedDeltaTime());
  }
}

void CameraController::OnFrame() {
  // The phase switches are independent: with update and lateUpdate both set, the pipeline runs
  // twice a frame, each time with the full frame time.
  if (update) {
    UpdateCamera(clock().deltaTime());
  }
}

void CameraController::OnAfterFrame() {
  if (lateUpdate) {
    UpdateCamera(clock().deltaTime());
  }
}

Engine::Vec3 CameraController::GetDesiredPosition(bool addOffset) {
  // Without an active target the goal is the camera's own place. No offset is added then, or the
  // camera would drift by that offset on every step.
  Engine::Vec3 p = node().position();
  if (auto* provider = _targetPositionProvider.Get(); provider != nullptr && provider->IsActive()) {
    p = provider->TargetPosition() + (addOffset ? positionOffset : Engine::Vec3{});
  }
  // Constraints see the position with the offset already in it: a target x of 9 with an offset of
  // 2 arrives as 11, and a maxX of 10 makes it 10. With no handler there is no answer and p
  // stands.
  if (const auto constrained = OnGetTargetPosition.Raise(p)) {
    p = *constrained;
  }
  return p;
}

void CameraController::GoToDesiredPositionImmidiately() {
  node().SetPosition(GetDesiredPosition(true));
}

void CameraController::UpdateCamera(float timeType) {
  UpdateCameraPosition(timeType);
  UpdateCameraRotation(timeType);
}

void CameraController::UpdateCameraPosition(float timeType) {
  if (!updatePosition || !CanUpdate()) {
    return;
  }
  Engine::Vec3 d = GetDesiredPosition(true);
  if (auto* follow = _followPositionProvider.Get()) {
    d = follow->GetFollowPosition(node().position(), d, timeType);
  }
  node().SetPosition(d);
}

void CameraController::UpdateCameraRotation(float timeType) {
  // While a gate is closed lastDesiredPosition keeps its value, so a follow provider resumes from
  // the look-at point it had before the pause.
  if (!updateRotation || !CanUpdate()) {
    return;
  }
  // Leaves the offset out, so the camera looks at the target and not at its own goal. With a
  // target at the origin and an offset of (0, 5, -10), a camera that has arrived looks along (0,
  // -5, 10).
  Engine::Vec3 d = GetDesiredPosition(false);
  if (auto* follow = _followRotation.Get()) {
    d = follow->GetFollowRotation(lastDesiredPosition, d, timeType);
  }
  // Looking at a point the camera stands on has no direction: the camera keeps the rotation it has.
  const Engine::Vec3 look = (d - node().position()).Normalized();
  if (look != Engine::Vec3{}) {
    const Engine::Vec3 euler = Engine::Quat::LookRotation(look, Engine::Vec3::Up()).ToEuler();
    // The offset is added angle by angle: an x angle of 20 degrees with an offset of 5 gives 25.
    node().SetRotation(Engine::Quat::Euler(euler + rotationOffset));
  }
  // Stores the followed point, not the raw goal, so that the next step continues from where this
  // one got to; this happens even when the rotation was kept.
  lastDesiredPosition = d;
}

}  // namespace Ostwick::CameraSystem
