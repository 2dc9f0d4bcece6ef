#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/ColorRGBA.h"
#include "engine/math/Vec2.h"
#include "engine/render/Rect.h"

namespace Engine {

class Font;

// The 2D overlay of one frame (panels, buttons, text) in screen pixels, drawn over the finished 3D picture in the
// order things were added. Colours are display colours. Keeps its storage between frames.
class UiDrawList {
 public:
  struct Vertex {
    float x, y;
    float u, v;
    float color[4];
    // What the pixel shader does with the vertex: a rounded rectangle, a glyph or a vignette, and its settings.
    float params[4];
  };
  // A run of vertices drawn with one font atlas (none for shapes only).
  struct Command {
    const Font* font = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };

  void Clear();
  void AddRect(const Rect& rect, ColorRGBA color, float cornerRadius = 0.0f);
  // Transparent in the middle, `color` toward the edges: fully clear within `inner` and fully coloured beyond
  // `outer`, both measured from the centre as fractions of the half diagonal.
  void AddVignette(const Rect& rect, ColorRGBA color, float inner, float outer);
  // One line of text with its pen starting at `origin` (on the baseline); `outline` is its width in pixels (0 for
  // none). Returns the advance.
  float AddText(const Font& font, std::string_view text, Vec2 origin, float size, ColorRGBA color, float outline = 0.0f,
                ColorRGBA outlineColor = ColorRGBA::Black());

  const std::vector<Vertex>& vertices() const { return _vertices; }
  const std::vector<Command>& commands() const { return _commands; }

  static constexpr float RectMode = 0.0f;
  static constexpr float GlyphMode = 1.0f;
  static constexpr float VignetteMode = 2.0f;

 private:
  void Quad(const Rect& r, float u0, float v0, float u1, float v1, ColorRGBA color, const float params[4],
            const Font* font);
  void Glyphs(const Font& font, std::string_view text, Vec2 origin, float size, ColorRGBA color, float dilation);

  std::vector<Vertex> _vertices;
  std::vector<Command> _commands;
};

}  // namespace Engine
