/*
 * Draws one grid cell as an ImGui button, then paints its marks over it through the window's draw
 * list. The look picks the button's colours, with a fill taking precedence over the empty state,
 * and the click result is handed back at the end.
 */
#include "apps/level-editor/GridCell.h"

#include <algorithm>

#include "apps/level-editor/WidgetProbe.h"

namespace Editor {
namespace {

// Dark text on light fills, light text on dark ones.
ImVec4 TextOn(const Engine::ColorRGBA& fill) {
  // Weighted towards green, to which the eye is most sensitive: yellow (1, 1, 0) gives 0.93 and
  // dark text, pure red 0.21 and light text.
  const float luminance = 0.2126f * fill.r + 0.7152f * fill.g + 0.0722f * fill.b;
  return luminance > 0.55f ? ImVec4(0.05f, 0.05f, 0.05f, 1.0f) : ImVec4(0.97f, 0.97f, 0.97f, 1.0f);
}

// Clamped because brightening can overshoot, 0.9 * 1.15 = 1.035; the alpha is always 1, whatever
// the fill's.
ImVec4 Scaled(const Engine::ColorRGBA& c, float k) {
  return ImVec4(std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), 1.0f);
}

}  // namespace

bool GridCell::Draw(const char* label, std::string_view probeName, ImVec2 size, const Look& look) {
  // Must equal the number of colours pushed below, or ImGui's style stack is left unbalanced.
  int colours = 0;
  if (look.fill != nullptr) {
    const Engine::ColorRGBA& f = *look.fill;
    ImGui::PushStyleColor(ImGuiCol_Button, Scaled(f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, Scaled(f, 1.15f));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, Scaled(f, 0.85f));
    ImGui::PushStyleColor(ImGuiCol_Text, TextOn(f));
    colours = 4;
  } else if (look.empty) {
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.2f, 0.22f, 0.26f, 0.35f));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.5f, 0.5f, 0.5f, 1.0f));
    colours = 2;
  }
  const bool clicked = ImGui::Button(label, size);
  ImGui::PopStyleColor(colours);
  Probe(probeName);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  if (look.mark != nullptr) {
    draw->AddRectFilled(min, ImVec2(min.x + 6.0f, max.y), ImGui::GetColorU32(ToImGui(*look.mark)));
  }
  if (look.flagged) {
    draw->AddRect(min, max, IM_COL32(255, 70, 60, 255), 0.0f, 0, 2.0f);
  }
  if (look.tooltip != nullptr && ImGui::IsItemHovered()) {
    // Passed through "%s" so that a percent sign in the tooltip isn't read as a format.
    ImGui::SetTooltip("%s", look.tooltip);
  }
  return clicked;
}

}  // namespace Editor
