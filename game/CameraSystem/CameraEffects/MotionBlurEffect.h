#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/PostProcessVolume.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem::CameraEffects {

// A short motion blur after every release, through the post-processing volume on the same object; its blur settings
// are those authored in the volume's profile.
class MotionBlurEffect : public Engine::Behaviour {
 public:
  // Seconds of scaled time the blur stays after a release.
  float motionBlurTime = 0.3f;

  void ActivateMotionBlur();

  static void Describe(Engine::Fields<MotionBlurEffect>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Engine::Routine MotionBlurDuration();

  Engine::Ref<Engine::PostProcessVolume> _postProcessVolume;
  Engine::RoutineHandle _motionBlurRoutine;
};

}  // namespace Ostwick::CameraSystem::CameraEffects
