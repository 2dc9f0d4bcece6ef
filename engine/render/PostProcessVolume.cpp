/*
 * Keeps the enabled volumes in a shared ComponentList and folds them into one set of effect
 * strengths. Enabling adds a volume to the list; disabling, destroying or deleting it takes it out
 * again. Combine therefore walks the list without testing for enabled volumes itself.
 */
#include "engine/render/PostProcessVolume.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/render/ComponentList.h"

namespace Engine {

void PostProcessVolume::Describe(Fields<PostProcessVolume>& f) {
  f.Add("profile", &PostProcessVolume::profile).Add("weight", &PostProcessVolume::weight);
}

PostProcessVolume::~PostProcessVolume() {
  ComponentList<PostProcessVolume>::Remove(this);
}
void PostProcessVolume::OnEnable() {
  ComponentList<PostProcessVolume>::Add(this);
}
void PostProcessVolume::OnDisable() {
  ComponentList<PostProcessVolume>::Remove(this);
}
void PostProcessVolume::OnDestroy() {
  ComponentList<PostProcessVolume>::Remove(this);
}

PostProcessVolume::Combined PostProcessVolume::Combine(const Runtime* runtime) {
  Combined c;
  for (const PostProcessVolume* v : ComponentList<PostProcessVolume>::items()) {
    if (v->runtime() != runtime || v->weight <= 0.0f) {
      continue;
    }
    // A weight above 1 counts as 1: intensity 0.5 gives 0.5 at weight 3 and 0.25 at weight 0.5.
    const float w = std::min(v->weight, 1.0f);
    const PostProcessProfile& p = v->profile;
    if (p.chromaticAberration.enabled) {
      c.chromaticAberration = std::max(c.chromaticAberration, p.chromaticAberration.intensity * w);
    }
    if (p.motionBlur.enabled && p.motionBlur.shutterAngle > 0.0f && p.motionBlur.sampleCount > 1) {
      c.motionBlur = true;
      // The maxima are independent, so angle and samples may come from different volumes: 270 at
      // weight 0.5 with 10 samples and 90 at weight 1 with 20 give 135 and 20.
      c.shutterAngle = std::max(c.shutterAngle, p.motionBlur.shutterAngle * w);
      c.sampleCount = std::max(c.sampleCount, p.motionBlur.sampleCount);
    }
  }
  return c;
}

void PostProcessVolume::CopyFieldsFrom(const Component& original) {
  Behaviour::CopyFieldsFrom(original);
  if (const auto* o = dynamic_cast<const PostProcessVolume*>(&original)) {
    profile = o->profile;
    weight = o->weight;
  }
}

}  // namespace Engine
