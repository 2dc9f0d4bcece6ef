/*
 * Lists the fields of a clip and its tracks by name, appends tracks, and translates properties to
 * and from their names through the EnumNames table, which keeps both directions in step.
 */
#include "engine/render/AnimationClip.h"

#include "engine/assets/Fields.h"

namespace Engine {

void AnimationClip::Track::Describe(Fields<Track>& f) {
  f.Add("path", &Track::path).Add("property", &Track::property).Add("curve", &Track::curve);
}

void AnimationClip::Describe(Fields<AnimationClip>& f) {
  f.Add("tracks", &AnimationClip::tracks).Add("length", &AnimationClip::length).Add("loop", &AnimationClip::loop);
}

void AnimationClip::AddTrack(std::string path, Property property, Curve curve) {
  tracks.push_back({std::move(path), property, std::move(curve)});
}

// Scans the table and compares exactly, case included; a name outside it gives nullopt.
std::optional<AnimationClip::Property> AnimationClip::PropertyFromName(std::string_view name) {
  for (const auto& [property, propertyName] : EnumNames(Property{})) {
    if (propertyName == name) {
      return property;
    }
  }
  return std::nullopt;
}

std::string_view AnimationClip::PropertyName(Property property) {
  return EnumName(property);
}

}  // namespace Engine
