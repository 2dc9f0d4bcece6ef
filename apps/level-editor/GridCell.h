#pragma once
#include <imgui.h>

#include <string_view>

#include "engine/math/ColorRGBA.h"

namespace Editor {

// One cell of the template or container grid: a button with the entry's name, filled with its colour and marked on
// its left edge with its type's colour while colours are shown; a flagged cell gets a red frame.
class GridCell {
 public:
  struct Look {
    const Engine::ColorRGBA* fill = nullptr;  // none: the plain button colour
    const Engine::ColorRGBA* mark = nullptr;  // the type's colour, drawn as a stripe
    bool flagged = false;
    bool empty = false;  // drawn faint: nothing is there
    const char* tooltip = nullptr;
  };

  // True when clicked. `probeName` names it for UI scripts.
  static bool Draw(const char* label, std::string_view probeName, ImVec2 size, const Look& look);
  static ImVec4 ToImGui(const Engine::ColorRGBA& c) { return ImVec4(c.r, c.g, c.b, c.a); }
};

}  // namespace Editor
