#pragma once
#include <string_view>

#include "engine/math/ColorRGBA.h"

namespace Ostwick::LevelGenerator {

// The "Hide Colors" / "Show Colors" button the editor shows over a template's or a container's grid.
struct ColorToggle {
  static void Toggle(bool& show) { show = !show; }
  static Engine::ColorRGBA ButtonColor(bool show) {
    return show ? Engine::ColorRGBA{0, 1, 0, 1} : Engine::ColorRGBA{1, 1, 1, 1};
  }
  static std::string_view ButtonMessage(bool show) { return show ? "Hide Colors" : "Show Colors"; }
};

}  // namespace Ostwick::LevelGenerator
