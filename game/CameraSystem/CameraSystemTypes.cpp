/*
 * Ties each camera component class to the string that stands for it in scene files. Scenes depend
 * on the strings and not on the C++ names, so a class can be renamed freely while its string
 * stays, but a changed string no longer matches the scenes that use it.
 */
#include "game/CameraSystem/CameraSystemTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/CameraSystem/AxisClamp.h"
#include "game/CameraSystem/CameraController.h"
#include "game/CameraSystem/CameraEffects/CameraShake.h"
#include "game/CameraSystem/CameraEffects/CameraSwooshEffect.h"
#include "game/CameraSystem/CameraEffects/ChromaticAberrationEffect.h"
#include "game/CameraSystem/CameraEffects/MotionBlurEffect.h"
#include "game/CameraSystem/CustomPositionOffset.h"
#include "game/CameraSystem/FollowRigidly.h"
#include "game/CameraSystem/FollowSmoothly.h"
#include "game/CameraSystem/FollowWithCurve.h"
#include "game/CameraSystem/FollowWithSpeedLimit.h"
#include "game/CameraSystem/GetCenterOfGravity.h"
#include "game/CameraSystem/GetCenterOfPositions.h"
#include "game/CameraSystem/GetDirectionalPositionWithDistancing.h"
#include "game/CameraSystem/GetPositionInBetweenTwoTargets.h"
#include "game/CameraSystem/GetTargetPosition.h"
#include "game/CameraSystem/LimitDistanceFromTarget.h"
#include "game/CameraSystem/RotateSmoothly.h"
#include "game/CameraSystem/RotationOffsetRelativeToTarget.h"
#include "game/CameraSystem/StartPositionOffsetFromTarget.h"

namespace Ostwick::CameraSystem {

void RegisterCameraSystemTypes(Engine::TypeRegistry& registry) {
  registry.AddComponent<CameraController>("CameraController");
  registry.AddComponent<GetTargetPosition>("GetTargetPosition");
  registry.AddComponent<GetCenterOfPositions>("GetCenterOfPositions");
  registry.AddComponent<GetCenterOfGravity>("GetCenterOfGravity");
  registry.AddComponent<GetPositionInBetweenTwoTargets>("GetPositionInBetweenTwoTargets");
  registry.AddComponent<GetDirectionalPositionWithDistancing>("GetDirectionalPositionWithDistancing");
  // The controller takes a single IFollowPosition from its own object. Without one it moves
  // straight to the desired position, which is also what FollowRigidly gives.
  registry.AddComponent<FollowRigidly>("FollowRigidly");
  registry.AddComponent<FollowSmoothly>("FollowSmoothly");
  registry.AddComponent<FollowWithCurve>("FollowWithCurve");
  registry.AddComponent<FollowWithSpeedLimit>("FollowWithSpeedLimit");
  registry.AddComponent<RotateSmoothly>("RotateSmoothly");
  registry.AddComponent<RotationOffsetRelativeToTarget>("RotationOffsetRelativeToTarget");
  // Found by the controller only when it sits on the controller's own object.
  registry.AddComponent<CustomPositionOffset>("CustomPositionOffset");
  registry.AddComponent<StartPositionOffsetFromTarget>("StartPositionOffsetFromTarget");
  // Both clamps run the same AxisClamp code, which has no entry of its own. They reach the
  // controller through its singleton, so they need not sit on its object.
  registry.AddComponent<ClampCameraAxis>("ClampCameraAxis");
  registry.AddComponent<ClampRotationAngle>("ClampRotationAngle");
  registry.AddComponent<LimitDistanceFromTarget>("LimitDistanceFromTarget");
  registry.AddComponent<CameraEffects::CameraShake>("CameraShake");
  // Relies on two other entries at run time: it holds the CameraController's override flag during
  // the glide and plays the CameraShake at the end.
  registry.AddComponent<CameraEffects::CameraSwooshEffect>("CameraSwooshEffect");
  // This effect and MotionBlurEffect each switch the whole volume on their object, and on a
  // release one turns it off while the other turns it on. They therefore need separate objects,
  // each with its own volume.
  registry.AddComponent<CameraEffects::ChromaticAberrationEffect>("ChromaticAberrationEffect");
  registry.AddComponent<CameraEffects::MotionBlurEffect>("MotionBlurEffect");
}

}  // namespace Ostwick::CameraSystem
