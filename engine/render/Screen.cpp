/*
 * Keeps the picture size and safe area consistent and finds the screen that a runtime holds as a
 * service.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {

void Screen::SetSize(int width, int height) {
  _width = std::max(width, 1);
  _height = std::max(height, 1);
  // Discards any earlier safe area, so SetSafeArea belongs after SetSize.
  _safeArea = {0, 0, static_cast<float>(_width), static_cast<float>(_height)};
}

void Screen::SetSafeArea(Rect area) {
  const float x0 = std::clamp(area.x, 0.0f, static_cast<float>(_width));
  const float y0 = std::clamp(area.y, 0.0f, static_cast<float>(_height));
  // Using x0 as the lower limit keeps the width from going negative.
  const float x1 = std::clamp(area.xMax(), x0, static_cast<float>(_width));
  const float y1 = std::clamp(area.yMax(), y0, static_cast<float>(_height));
  _safeArea = {x0, y0, x1 - x0, y1 - y0};
}

Screen& Screen::Of(const Component& component) {
  return component.RequireRuntime().Service<Screen>();
}

Screen& Screen::Of(Runtime& runtime) {
  return runtime.Service<Screen>();
}

}  // namespace Engine
