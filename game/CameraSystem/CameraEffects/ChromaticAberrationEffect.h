#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem::CameraEffects {

// Colour fringes that grow with the energy while charging, through the post-processing volume on the same object.
class ChromaticAberrationEffect : public Engine::Behaviour {
 public:
  // At energy 1.
  float maxIntensity = 0.8f;

  void Activate();
  void AdjustIntensity(float currentEnergy);
  void Deactivate();

  static void Describe(Engine::Fields<ChromaticAberrationEffect>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::PostProcessVolume> _postProcessVolume;
  // Inside the volume's profile: used only while the volume lives.
  Engine::ChromaticAberration* _chromaticAberration = nullptr;
};

}  // namespace Ostwick::CameraSystem::CameraEffects
