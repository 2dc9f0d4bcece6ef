#pragma once
#include "engine/render/Rect.h"

namespace Engine {

class Component;
class Runtime;

// The size of the picture in pixels and the part of it that is safe from notches and rounded corners. The display
// keeps it up to date; a run without a display sets it from its chosen resolution. Cameras convert screen points and
// the UI lays itself out with it, so game code sees the same numbers with or without a window.
class Screen {
 public:
  int width() const { return _width; }
  int height() const { return _height; }
  const Rect& safeArea() const { return _safeArea; }
  float aspect() const { return static_cast<float>(_width) / static_cast<float>(_height); }

  // Sizes below one pixel are taken as one. Resets the safe area to the whole screen.
  void SetSize(int width, int height);
  // Clipped to the screen.
  void SetSafeArea(Rect area);

  // The screen of the runtime `component` lives in (a portrait phone, 1080x1920, until told otherwise); raises Error
  // outside a running scene.
  static Screen& Of(const Component& component);
  static Screen& Of(Runtime& runtime);

 private:
  int _width = 1080;
  int _height = 1920;
  Rect _safeArea{0, 0, 1080, 1920};
};

}  // namespace Engine
