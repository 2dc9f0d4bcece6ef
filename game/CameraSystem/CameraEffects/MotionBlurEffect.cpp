/*
 * Switches a post-processing volume on at each teleport release and lets a routine switch it off
 * after motionBlurTime. The routine's handle is kept so that a new release can replace the wait
 * already running. Without a volume a release does nothing.
 */
#include "game/CameraSystem/CameraEffects/MotionBlurEffect.h"

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "game/Core/ConfigurationError.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::CameraSystem::CameraEffects {

using TeleportSystem::Teleportation::TeleportManager;

void MotionBlurEffect::Describe(Engine::Fields<MotionBlurEffect>& f) {
  f.Add("motionBlurTime", &MotionBlurEffect::motionBlurTime);
}

void MotionBlurEffect::OnStart() {
  _postProcessVolume = sceneObject().GetComponent<Engine::PostProcessVolume>();
  if (!_postProcessVolume) {
    Core::ConfigurationError::Report(*this, "no PostProcessVolume on the object; releases show no motion blur");
  }
  TeleportManager::I->OnRelease.Subscribe<&MotionBlurEffect::ActivateMotionBlur>(this);
}

void MotionBlurEffect::OnDestroy() {
  if (TeleportManager* manager = TeleportManager::I.Get()) {
    manager->OnRelease.Unsubscribe<&MotionBlurEffect::ActivateMotionBlur>(this);
  }
}

// A release during a running blur starts the wait again from zero.
void MotionBlurEffect::ActivateMotionBlur() {
  Engine::PostProcessVolume* volume = _postProcessVolume.Get();
  if (volume == nullptr) {
    return;
  }
  volume->SetEnabled(true);
  // The earlier wait would otherwise end the new blur too soon: with a time of 0.3, releases at 0
  // and 0.2 seconds keep the volume on until 0.5, not 0.3.
  if (_motionBlurRoutine) {
    StopRoutine(_motionBlurRoutine);
  }
  _motionBlurRoutine = StartRoutine(MotionBlurDuration());
}

Engine::Routine MotionBlurEffect::MotionBlurDuration() {
  co_await Engine::WaitSeconds{motionBlurTime};
  _postProcessVolume->SetEnabled(false);
}

}  // namespace Ostwick::CameraSystem::CameraEffects
