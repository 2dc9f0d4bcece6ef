/*
 * Turns an element's anchor, position and size into a rectangle in screen pixels. Layout sets
 * _screenRect and _layoutScale afresh from the parent's rectangle, and ApplyNodeScale then changes
 * both in place, so it needs a new Layout before each call or the scales would multiply up.
 * UiSystem works from parent to child, because a child is placed in its parent's finished
 * rectangle.
 */
#include "engine/ui/UiElement.h"

#include "engine/assets/Fields.h"

namespace Engine {

namespace {
// The anchor's point as fractions of the parent's width and height.
Vec2 AnchorPoint(UiAnchor a) {
  switch (a) {
    case UiAnchor::TopLeft:
      return {0.0f, 1.0f};
    case UiAnchor::Top:
      return {0.5f, 1.0f};
    case UiAnchor::TopRight:
      return {1.0f, 1.0f};
    case UiAnchor::Left:
      return {0.0f, 0.5f};
    case UiAnchor::Right:
      return {1.0f, 0.5f};
    case UiAnchor::BottomLeft:
      return {0.0f, 0.0f};
    case UiAnchor::Bottom:
      return {0.5f, 0.0f};
    case UiAnchor::BottomRight:
      return {1.0f, 0.0f};
    case UiAnchor::Center:
    case UiAnchor::Stretch:
      break;
  }
  return {0.5f, 0.5f};
}
}  // namespace

void UiElement::Describe(Fields<UiElement>& f) {
  f.Add("anchor", &UiElement::anchor).Add("position", &UiElement::position).Add("size", &UiElement::size);
}

const Rect& UiElement::Layout(const Rect& parent, float scale) {
  Vec2 s = size * scale;
  if (anchor == UiAnchor::Stretch) {
    // For a stretched element size is a reduction, shared equally by both sides when position is
    // zero. The next line stops at zero, as a small parent could otherwise give a negative extent.
    s = Vec2{parent.width - s.x, parent.height - s.y};
    s = Vec2{s.x > 0.0f ? s.x : 0.0f, s.y > 0.0f ? s.y : 0.0f};
  }
  const Vec2 a = AnchorPoint(anchor);
  const Vec2 at{parent.x + parent.width * a.x + position.x * scale,
                parent.y + parent.height * a.y + position.y * scale};
  // The same fractions pick the element's own point. At scale 2, a 200 by 100 element anchored
  // TopRight at (-10, -10) in a 1000 by 800 parent at the origin has its corner at (980, 780) and
  // its origin at (580, 580).
  _screenRect = {at.x - s.x * a.x, at.y - s.y * a.y, s.x, s.y};
  _layoutScale = scale;
  return _screenRect;
}

const Rect& UiElement::ApplyNodeScale(Vec2 scale, float uniform) {
  const float w = _screenRect.width * scale.x;
  const float h = _screenRect.height * scale.y;
  // Half the lost size goes to each side: a width of 100 at x 50, scaled by 0.5, becomes 50 at x
  // 75.
  _screenRect = {_screenRect.x + (_screenRect.width - w) * 0.5f, _screenRect.y + (_screenRect.height - h) * 0.5f, w, h};
  _layoutScale *= uniform;
  return _screenRect;
}

void UiElement::CopyFieldsFrom(const Component& original) {
  Behaviour::CopyFieldsFrom(original);
  if (const auto* o = dynamic_cast<const UiElement*>(&original)) {
    anchor = o->anchor;
    position = o->position;
    size = o->size;
  }
}

}  // namespace Engine
