#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"
#include "engine/render/Rect.h"

namespace Engine {

template <class T>
class Fields;
class Screen;

// The root of a UI: the UI elements below its object are laid out in its rectangle (the safe area of the screen, or
// the whole screen) and scaled so that a layout authored for `referenceResolution` fits any screen.
class Canvas : public Behaviour {
 public:
  Vec2 referenceResolution{1080, 1920};
  // 0 scales with the width, 1 with the height, in between a blend of both.
  float matchWidthOrHeight = 0.5f;
  bool useSafeArea = true;
  // Canvases draw in increasing order; higher ones are on top and get touches first.
  int sortingOrder = 0;

  // Reference pixels to screen pixels.
  float ScaleFor(const Screen& screen) const;
  Rect RectFor(const Screen& screen) const;

  static void Describe(Fields<Canvas>& f);
  void CopyFieldsFrom(const Component& original) override;
  ~Canvas() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace Engine
