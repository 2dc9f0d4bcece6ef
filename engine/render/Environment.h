#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/ColorRGBA.h"

namespace Engine {

template <class T>
class Fields;

// The scene's sky, fog and ambient light. Without one a runtime gets these defaults: a soft blue gradient sky and
// fog that fades distant things into the horizon colour.
class Environment : public Behaviour {
 public:
  struct Settings {
    ColorRGBA skyTopColor = ColorRGBA::FromHex(0x5aa7e8ff);
    ColorRGBA skyHorizonColor = ColorRGBA::FromHex(0xdcefffff);
    ColorRGBA groundColor = ColorRGBA::FromHex(0xc9d6e3ff);
    // Light from the sky (on surfaces facing up) and bounced from the ground (facing down).
    ColorRGBA ambientSkyColor = ColorRGBA::FromHex(0xb4c8e6ff);
    ColorRGBA ambientGroundColor = ColorRGBA::FromHex(0x8c8680ff);
    float ambientIntensity = 0.8f;
    bool fog = true;
    // Linear fog between these distances from the camera, toward the horizon colour.
    float fogStart = 30.0f;
    float fogEnd = 120.0f;

    static void Describe(Fields<Settings>& f);
  };

  Settings settings;

  // The settings of the first enabled environment of `runtime`, or the defaults.
  static const Settings& For(const Runtime* runtime);

  static void Describe(Fields<Environment>& f);
  void CopyFieldsFrom(const Component& original) override;
  ~Environment() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace Engine
