#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/core/DataAsset.h"
#include "engine/math/Curve.h"

namespace Engine {

template <class T>
class Fields;

// Keyed curves over a node's local position, Euler rotation (degrees) and scale. A track addresses the animator's own
// node (empty path) or a descendant by child names ("Body/Eyes"); properties no track animates keep the node's pose
// from when the animator started.
class AnimationClip : public DataAsset {
 public:
  enum class Property { PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ, ScaleX, ScaleY, ScaleZ };

  struct Track {
    std::string path;
    Property property = Property::PositionX;
    Curve curve;

    static void Describe(Fields<Track>& f);
  };

  std::vector<Track> tracks;
  // Seconds; the clip wraps (loop) or holds its last pose after this.
  float length = 1.0f;
  bool loop = true;

  void AddTrack(std::string path, Property property, Curve curve);

  // "localPosition.x", "localEulerAngles.y", "localScale.z", ... as scene files name them.
  static std::optional<Property> PropertyFromName(std::string_view name);
  static std::string_view PropertyName(Property property);

  static void Describe(Fields<AnimationClip>& f);
};

constexpr EnumTable<AnimationClip::Property, 9> EnumNames(AnimationClip::Property) {
  using P = AnimationClip::Property;
  return {{{P::PositionX, "localPosition.x"},
           {P::PositionY, "localPosition.y"},
           {P::PositionZ, "localPosition.z"},
           {P::RotationX, "localEulerAngles.x"},
           {P::RotationY, "localEulerAngles.y"},
           {P::RotationZ, "localEulerAngles.z"},
           {P::ScaleX, "localScale.x"},
           {P::ScaleY, "localScale.y"},
           {P::ScaleZ, "localScale.z"}}};
}

}  // namespace Engine
