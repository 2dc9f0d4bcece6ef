#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/PostProcessProfile.h"

namespace Engine {

template <class T>
class Fields;

// Applies its profile's screen effects to the whole picture while it is enabled (and its object active). Several
// enabled volumes add up, each effect taking the strongest setting among them.
class PostProcessVolume : public Behaviour {
 public:
  PostProcessProfile profile;
  // Scales the effects' strength, 0..1.
  float weight = 1.0f;

  // The combined effects of the enabled volumes of `runtime`; nothing enabled gives an all-off result.
  struct Combined {
    float chromaticAberration = 0.0f;
    bool motionBlur = false;
    float shutterAngle = 0.0f;
    int sampleCount = 0;
  };
  static Combined Combine(const Runtime* runtime);

  static void Describe(Fields<PostProcessVolume>& f);
  void CopyFieldsFrom(const Component& original) override;
  ~PostProcessVolume() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace Engine
