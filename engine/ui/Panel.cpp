/*
 * Fills the element's laid-out rectangle with a vignette or a rounded rectangle, as fill selects.
 */
#include "engine/ui/Panel.h"

#include "engine/assets/Fields.h"
#include "engine/render/UiDrawList.h"

namespace Engine {

void Panel::Describe(Fields<Panel>& f) {
  f.Inherit<UiElement>()
      .Add("color", &Panel::color)
      .Add("cornerRadius", &Panel::cornerRadius)
      .Add("fill", &Panel::fill)
      .Add("vignetteInner", &Panel::vignetteInner)
      .Add("vignetteOuter", &Panel::vignetteOuter);
}

void Panel::Draw(UiDrawList& out, float scale) const {
  if (fill == Fill::Vignette) {
    // The vignette's distances are fractions, so they need no scale, and cornerRadius has no
    // effect here.
    out.AddVignette(screenRect(), color, vignetteInner, vignetteOuter);
  } else {
    out.AddRect(screenRect(), color, cornerRadius * scale);
  }
}

void Panel::CopyFieldsFrom(const Component& original) {
  UiElement::CopyFieldsFrom(original);
  // For an original of another type the cast gives null, and just the fields handled by the base
  // class are taken over.
  if (const auto* o = dynamic_cast<const Panel*>(&original)) {
    color = o->color;
    cornerRadius = o->cornerRadius;
    fill = o->fill;
    vignetteInner = o->vignetteInner;
    vignetteOuter = o->vignetteOuter;
  }
}

}  // namespace Engine
