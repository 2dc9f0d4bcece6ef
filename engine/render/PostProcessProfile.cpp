/*
 * Pairs each setting of the two screen effects with a text name, and the profile with its two
 * effects as nested values, so that code working through Fields can reach them by name.
 */
#include "engine/render/PostProcessProfile.h"

#include "engine/assets/Fields.h"

namespace Engine {

void ChromaticAberration::Describe(Fields<ChromaticAberration>& f) {
  f.Add("enabled", &ChromaticAberration::enabled).Add("intensity", &ChromaticAberration::intensity);
}

void MotionBlur::Describe(Fields<MotionBlur>& f) {
  f.Add("enabled", &MotionBlur::enabled)
      .Add("shutterAngle", &MotionBlur::shutterAngle)
      .Add("sampleCount", &MotionBlur::sampleCount);
}

void PostProcessProfile::Describe(Fields<PostProcessProfile>& f) {
  f.Add("chromaticAberration", &PostProcessProfile::chromaticAberration)
      .Add("motionBlur", &PostProcessProfile::motionBlur);
}

}  // namespace Engine
