#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/ColorRGBA.h"

namespace Engine {

template <class T>
class Fields;

// A directional light (the sun): it shines along its node's +z. The first enabled light of a runtime lights the scene
// and casts its shadows.
class Light : public Behaviour {
 public:
  ColorRGBA color = ColorRGBA::FromHex(0xfff4e0ff);
  float intensity = 1.0f;
  bool shadows = true;
  // 0: shadows invisible, 1: shadowed surfaces get only the ambient light.
  float shadowStrength = 0.6f;
  // How far from the camera shadows reach, in world units.
  float shadowDistance = 40.0f;

  static void Describe(Fields<Light>& f);
  void CopyFieldsFrom(const Component& original) override;
  ~Light() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace Engine
