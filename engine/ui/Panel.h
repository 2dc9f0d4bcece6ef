#pragma once
#include "engine/math/ColorRGBA.h"
#include "engine/ui/UiElement.h"

namespace Engine {

template <class T>
class Fields;

// A filled rectangle: a background, a bar, a card with rounded corners, or a vignette (clear in the middle,
// coloured toward the edges) over the whole screen.
class Panel : public UiElement {
 public:
  enum class Fill { Solid, Vignette };

  ColorRGBA color = ColorRGBA::White();
  // Reference pixels.
  float cornerRadius = 0.0f;
  Fill fill = Fill::Solid;
  // The vignette's clear and fully coloured distances from the centre, as fractions of the half diagonal.
  float vignetteInner = 0.55f;
  float vignetteOuter = 1.1f;

  static void Describe(Fields<Panel>& f);
  void Draw(UiDrawList& out, float scale) const override;
  void CopyFieldsFrom(const Component& original) override;
};

constexpr EnumTable<Panel::Fill, 2> EnumNames(Panel::Fill) {
  return {{{Panel::Fill::Solid, "Solid"}, {Panel::Fill::Vignette, "Vignette"}}};
}

}  // namespace Engine
