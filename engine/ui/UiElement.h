#pragma once
#include "engine/assets/EnumNames.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"
#include "engine/render/Rect.h"

namespace Engine {

template <class T>
class Fields;
class UiDrawList;

// Where an element sits in its parent's rectangle: at an edge, a corner or the centre (the element's own matching
// point goes there, so an element anchored top-right hangs from the top-right corner), or stretched over it.
enum class UiAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch };

constexpr EnumTable<UiAnchor, 10> EnumNames(UiAnchor) {
  return {{{UiAnchor::TopLeft, "TopLeft"},
           {UiAnchor::Top, "Top"},
           {UiAnchor::TopRight, "TopRight"},
           {UiAnchor::Left, "Left"},
           {UiAnchor::Center, "Center"},
           {UiAnchor::Right, "Right"},
           {UiAnchor::BottomLeft, "BottomLeft"},
           {UiAnchor::Bottom, "Bottom"},
           {UiAnchor::BottomRight, "BottomRight"},
           {UiAnchor::Stretch, "Stretch"}}};
}

// A rectangle of the UI, laid out in its parent element's rectangle (or its canvas'). Sizes and offsets are in the
// canvas' reference pixels, +y up.
class UiElement : public Behaviour {
 public:
  UiAnchor anchor = UiAnchor::Center;
  // From the anchor point.
  Vec2 position;
  // Stretched elements: how much narrower and lower than the parent.
  Vec2 size{200, 100};

  // In screen pixels, as of the last layout.
  const Rect& screenRect() const { return _screenRect; }
  // Screen pixels per reference pixel, as of the last layout: the canvas' scale times the scales of the element's
  // node and its UI ancestors. What it draws with.
  float layoutScale() const { return _layoutScale; }
  // Places the element in `parent` (screen pixels) with `scale` screen pixels per reference pixel.
  const Rect& Layout(const Rect& parent, float scale);
  // Scales the laid-out rectangle about its centre, as the node's scale (x, y) asks; `uniform` is what sizes
  // inside it (text, corners) are scaled by.
  const Rect& ApplyNodeScale(Vec2 scale, float uniform);

  virtual void Draw(UiDrawList& /*out*/, float /*scale*/) const {}

  static void Describe(Fields<UiElement>& f);
  void CopyFieldsFrom(const Component& original) override;

 private:
  Rect _screenRect;
  float _layoutScale = 1.0f;
};

}  // namespace Engine
