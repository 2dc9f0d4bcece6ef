/*
 * Registers environments in a ComponentList while they are enabled and looks up the settings that
 * apply to a runtime. OnEnable adds the component; OnDisable, OnDestroy and the destructor each
 * remove it, so For finds environments only through that list.
 */
#include "engine/render/Environment.h"

#include "engine/assets/Fields.h"
#include "engine/render/ComponentList.h"

namespace Engine {

Environment::~Environment() {
  // This also runs for a component that was never enabled or was removed before, so Remove has to
  // accept one that is not listed.
  ComponentList<Environment>::Remove(this);
}
void Environment::OnEnable() {
  ComponentList<Environment>::Add(this);
}
void Environment::OnDisable() {
  ComponentList<Environment>::Remove(this);
}
void Environment::OnDestroy() {
  ComponentList<Environment>::Remove(this);
}

void Environment::Settings::Describe(Fields<Settings>& f) {
  f.Add("skyTopColor", &Settings::skyTopColor)
      .Add("skyHorizonColor", &Settings::skyHorizonColor)
      .Add("groundColor", &Settings::groundColor)
      .Add("ambientSkyColor", &Settings::ambientSkyColor)
      .Add("ambientGroundColor", &Settings::ambientGroundColor)
      .Add("ambientIntensity", &Settings::ambientIntensity)
      .Add("fog", &Settings::fog)
      .Add("fogStart", &Settings::fogStart)
      .Add("fogEnd", &Settings::fogEnd);
}

void Environment::Describe(Fields<Environment>& f) {
  f.Add("settings", &Environment::settings);
}

const Environment::Settings& Environment::For(const Runtime* runtime) {
  static const Settings defaults;
  const Environment* e = ComponentList<Environment>::First(runtime);
  // The defaults live until the process ends, but the other reference points into the component
  // and must not outlive it.
  return e != nullptr ? e->settings : defaults;
}

void Environment::CopyFieldsFrom(const Component& original) {
  Behaviour::CopyFieldsFrom(original);
  if (const auto* o = dynamic_cast<const Environment*>(&original)) {
    settings = o->settings;
  }
}

}  // namespace Engine
