/*
 * Works out, axis by axis, how far the node's rotation departs from one that looks straight at the
 * target. The target comes from a provider on the same scene object, which is kept once found.
 */
#include "game/CameraSystem/RotationOffsetRelativeToTarget.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::CameraSystem {

Engine::Vec3 RotationOffsetRelativeToTarget::GetRotationOffset() {
  if (!_targetPositionProvider) {
    _targetPositionProvider = sceneObject().GetComponent<Interfaces::ITargetPositionProvider>();
  }
  Interfaces::ITargetPositionProvider* provider = _targetPositionProvider.Get();
  if (provider == nullptr) {
    Core::ConfigurationError::Report(*this, "no target position provider on the object; the rotation offset is 0");
    return {};
  }
  // The turn that looks straight at the target from where the camera stands, worked out directly rather than with a
  // stand-in object.
  const Engine::Vec3 look = provider->TargetPosition() - node().position();
  const Engine::Vec3 straight = Engine::Quat::LookRotation(look, Engine::Vec3::Up()).ToEuler();
  // Read at the time of the call, so the result reflects the authored tilt only while the camera
  // has not been turned.
  const Engine::Vec3 authored = node().localEulerAngles();
  Engine::Vec3 offset;
  for (int i = 0; i < 3; ++i) {
    // Authored 350 and straight 10 differ by 340; Repeat(520, 360) is 160, and less 180 that gives
    // -20, the short way round.
    offset[i] = Engine::Repeat(authored[i] - straight[i] + 180.0f, 360.0f) - 180.0f;
  }
  Engine::Log::Info("Rotation offset: ({}, {}, {})", offset.x, offset.y, offset.z);
  return offset;
}

}  // namespace Ostwick::CameraSystem
