/*
 * Decides which area of the screen a canvas covers and how large its reference pixels are there.
 * OnEnable and OnDisable keep the canvas in ComponentList<Canvas>, from which UiSystem collects
 * the ones to lay out, draw and test for touches.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Screen.h"

namespace Engine {

void Canvas::Describe(Fields<Canvas>& f) {
  f.Add("referenceResolution", &Canvas::referenceResolution)
      .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Add("useSafeArea", &Canvas::useSafeArea)
      .Add("sortingOrder", &Canvas::sortingOrder);
}

Canvas::~Canvas() {
  // Repeated here and in OnDestroy so that the list keeps no pointer to a dead canvas, whichever
  // way it goes.
  ComponentList<Canvas>::Remove(this);
}
void Canvas::OnEnable() {
  ComponentList<Canvas>::Add(this);
}
void Canvas::OnDisable() {
  ComponentList<Canvas>::Remove(this);
}
void Canvas::OnDestroy() {
  ComponentList<Canvas>::Remove(this);
}

float Canvas::ScaleFor(const Screen& screen) const {
  const Rect r = RectFor(screen);
  // The floor of one keeps a zero or negative reference size from reaching the division and the
  // logarithm.
  const float w = std::max(referenceResolution.x, 1.0f);
  const float h = std::max(referenceResolution.y, 1.0f);
  // Blending the logarithms keeps the scale between the two ratios for any aspect.
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // This is a weighted geometric mean: a 2160 by 960 area against 1080 by 1920 has the ratios 2
  // and 0.5, and halfway between them gives 1, where a plain average would give 1.25.
  return std::exp(std::log(r.width / w) * (1.0f - t) + std::log(r.height / h) * t);
}

Rect Canvas::RectFor(const Screen& screen) const {
  if (useSafeArea) {
    return screen.safeArea();
  }
  return {0, 0, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

void Canvas::CopyFieldsFrom(const Component& original) {
  Behaviour::CopyFieldsFrom(original);
  if (const auto* o = dynamic_cast<const Canvas*>(&original)) {
    referenceResolution = o->referenceResolution;
    matchWidthOrHeight = o->matchWidthOrHeight;
    useSafeArea = o->useSafeArea;
    sortingOrder = o->sortingOrder;
  }
}

}  // namespace Engine
