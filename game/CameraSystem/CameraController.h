#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "game/CameraSystem/Interfaces/IFollowPosition.h"
#include "game/CameraSystem/Interfaces/IFollowRotation.h"
#include "game/CameraSystem/Interfaces/IPositionOffsetProvider.h"
#include "game/CameraSystem/Interfaces/IRotationOffsetProvider.h"
#include "game/CameraSystem/Interfaces/ITargetPositionProvider.h"
#include "game/Core/Utilities/Singleton.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {

// Moves and turns the game camera through a fixed pipeline of pluggable steps: a target provider says where to be,
// the offset is added, constraint handlers may rewrite the result, and a follow provider decides how far to go in this
// step; the rotation goes the same way through a follow-rotation provider. Which steps exist is decided by which
// components sit on the camera's object.
class CameraController : public Core::Utilities::Singleton<CameraController> {
 public:
  using CameraPositionHandler = Engine::Delegate<Engine::Vec3(Engine::Vec3)>;

  // Position Update Types: the phases that run the pipeline.
  bool update = false;
  bool lateUpdate = true;
  bool fixedUpdate = false;
  // Update Methods.
  bool updatePosition = false;
  bool updateRotation = false;

  // Either gate stops both position and rotation updates.
  bool isCameraMovementOverriden = false;
  bool canMove = true;
  Engine::Vec3 positionOffset;
  // Euler degrees.
  Engine::Vec3 rotationOffset;
  // The look-at point of the last rotation update.
  Engine::Vec3 lastDesiredPosition;

  // The camera of the controller's object (or, for a rig whose shaken child carries it, of its first descendant),
  // for screen conversions.
  static inline Engine::Ref<Engine::Camera> MainCamera;

  // Constraints: every handler gets the same position, the last handler's answer is used.
  Engine::Event<CameraPositionHandler, CameraController> OnGetTargetPosition{this, "OnGetTargetPosition"};

  Engine::Vec3 GetDesiredPosition(bool addOffset);
  // Places the camera at the desired position now, whatever the gates and the follow provider say.
  void GoToDesiredPositionImmidiately();

  static void Describe(Engine::Fields<CameraController>& f);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedStep() override;
  void OnFrame() override;
  void OnAfterFrame() override;

 private:
  void UpdateCamera(float timeType);
  void UpdateCameraPosition(float timeType);
  void UpdateCameraRotation(float timeType);
  bool CanUpdate() const { return canMove && !isCameraMovementOverriden; }

  Engine::Ref<Interfaces::ITargetPositionProvider> _targetPositionProvider;
  Engine::Ref<Interfaces::IPositionOffsetProvider> _positionOffsetProvider;
  Engine::Ref<Interfaces::IRotationOffsetProvider> _rotationOffsetProvider;
  Engine::Ref<Interfaces::IFollowPosition> _followPositionProvider;
  Engine::Ref<Interfaces::IFollowRotation> _followRotation;
};

}  // namespace Ostwick::CameraSystem
