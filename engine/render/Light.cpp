/*
 * Enters a light in ComponentList<Light> when it is enabled and takes it out when it is disabled,
 * destroyed or destructed, and lists and copies its authored fields.
 */
#include "engine/render/Light.h"

#include "engine/assets/Fields.h"
#include "engine/render/ComponentList.h"

namespace Engine {

Light::~Light() {
  ComponentList<Light>::Remove(this);
}
void Light::OnEnable() {
  ComponentList<Light>::Add(this);
}
void Light::OnDisable() {
  ComponentList<Light>::Remove(this);
}
void Light::OnDestroy() {
  ComponentList<Light>::Remove(this);
}

void Light::Describe(Fields<Light>& f) {
  f.Add("color", &Light::color)
      .Add("intensity", &Light::intensity)
      .Add("shadows", &Light::shadows)
      .Add("shadowStrength", &Light::shadowStrength)
      .Add("shadowDistance", &Light::shadowDistance);
}

void Light::CopyFieldsFrom(const Component& original) {
  Behaviour::CopyFieldsFrom(original);
  // If the original is not a Light, only the Behaviour part is copied. A new field needs a line
  // here as well as in Describe.
  if (const auto* o = dynamic_cast<const Light*>(&original)) {
    color = o->color;
    intensity = o->intensity;
    shadows = o->shadows;
    shadowStrength = o->shadowStrength;
    shadowDistance = o->shadowDistance;
  }
}

}  // namespace Engine
