/*
 * Turns rectangles, vignettes and lines of text into triangles, six vertices per quad. AddRect,
 * AddVignette and Glyphs pack a mode and its settings into `params`, then Quad appends the
 * vertices and extends or opens a draw command. The commands cover the vertex array in order and
 * without gaps, so drawing them in turn keeps the order of the Add calls.
 */
#include "engine/render/UiDrawList.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace Engine {

void UiDrawList::Clear() {
  _vertices.clear();
  _commands.clear();
}

void UiDrawList::Quad(const Rect& r, float u0, float v0, float u1, float v1, ColorRGBA color, const float params[4],
                      const Font* font) {
  // A new command starts only where two different fonts meet; shapes join whichever command is
  // open. A rectangle, text in font A, another rectangle and text in font B give two commands, the
  // first three items under A.
  if (_commands.empty() || (font != nullptr && _commands.back().font != nullptr && _commands.back().font != font)) {
    _commands.push_back({font, static_cast<std::uint32_t>(_vertices.size()), 0});
  }
  // A command begun by shapes alone takes the font of its first glyph.
  if (font != nullptr) {
    _commands.back().font = font;
  }
  const auto put = [&](float x, float y, float u, float v) {
    _vertices.push_back(
        {x, y, u, v, {color.r, color.g, color.b, color.a}, {params[0], params[1], params[2], params[3]}});
  };
  // (u0, v0) goes with the top-left corner.
  put(r.x, r.y, u0, v1);
  put(r.xMax(), r.y, u1, v1);
  put(r.xMax(), r.yMax(), u1, v0);
  put(r.x, r.y, u0, v1);
  put(r.xMax(), r.yMax(), u1, v0);
  put(r.x, r.yMax(), u0, v0);
  _commands.back().count += 6;
}

void UiDrawList::AddRect(const Rect& rect, ColorRGBA color, float cornerRadius) {
  if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f) {
    return;
  }
  const float hw = rect.width * 0.5f;
  const float hh = rect.height * 0.5f;
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(hw, hh));
  // One pixel of margin so that the edge's smoothing is not cut off by the quad.
  const Rect grown{rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2};
  const float params[4] = {RectMode, radius, hw, hh};
  Quad(grown, -hw - 1, hh + 1, hw + 1, -hh - 1, color, params, nullptr);
}

void UiDrawList::AddVignette(const Rect& rect, ColorRGBA color, float inner, float outer) {
  if (rect.width <= 0.0f || rect.height <= 0.0f) {
    return;
  }
  // The shader's smoothstep is undefined when its two edges meet, so `outer` stays at least 0.001
  // above `inner`.
  const float params[4] = {VignetteMode, inner, std::max(outer, inner + 1e-3f), 0.0f};
  Quad(rect, -1, 1, 1, -1, color, params, nullptr);
}

void UiDrawList::Glyphs(const Font& font, std::string_view text, Vec2 origin, float size, ColorRGBA color,
                        float dilation) {
  const float k = size / font.baseSize();
  // The threshold of the distance field: 0.5 is the outline of the glyph; lower values grow it.
  const float params[4] = {GlyphMode, dilation, font.spread() * k, 0.0f};
  float pen = origin.x;
  char32_t previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = Font::NextCodepoint(text, i);
    if (c == '\n') {
      break;
    }
    pen += font.Kerning(previous, c) * k;
    const Font::Glyph& g = font.Find(c);
    // A glyph without width adds no quad but still moves the pen.
    if (g.x1 > g.x0) {
      const Rect r{pen + g.x0 * k, origin.y + g.y0 * k, (g.x1 - g.x0) * k, (g.y1 - g.y0) * k};
      Quad(r, g.u0, g.v0, g.u1, g.v1, color, params, &font);
    }
    pen += g.advance * k;
    previous = c;
  }
}

float UiDrawList::AddText(const Font& font, std::string_view text, Vec2 origin, float size, ColorRGBA color,
                          float outline, ColorRGBA outlineColor) {
  if (size <= 0.0f) {
    return 0.0f;
  }
  if (outline > 0.0f) {
    // Distance-field units: the field falls from 1 to 0 over 2 * spread pixels at the base size.
    const float k = size / font.baseSize();
    // With a spread of 4 at the base size (k = 1), a 2 pixel outline gives 2 / 8 = 0.25. The cap
    // keeps the shader's threshold, 0.5 - dilation, at 0.05 or more.
    const float dilation = std::min(outline / (2.0f * font.spread() * k), 0.45f);
    Glyphs(font, text, origin, size, outlineColor, dilation);
  }
  // The fill comes after the whole outline pass, so no glyph's outline covers its neighbour's
  // fill.
  Glyphs(font, text, origin, size, color, 0.0f);
  return font.LineWidth(text, size);
}

}  // namespace Engine
