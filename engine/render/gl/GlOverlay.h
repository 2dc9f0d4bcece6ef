#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStreamBuffer.h"

namespace Engine {

class Font;
class UiDrawList;

// Draws a UiDrawList over the picture in the bound framebuffer, keeping a texture per font atlas.
class GlOverlay {
 public:
  GlOverlay();
  ~GlOverlay();
  GlOverlay(const GlOverlay&) = delete;
  GlOverlay& operator=(const GlOverlay&) = delete;

  // Returns the number of draw calls.
  int Draw(const UiDrawList& list, int width, int height);

 private:
  unsigned FontTexture(const Font& font);

  GlProgram _program;
  GlStreamBuffer _buffer;
  unsigned _vao = 0;
  std::unordered_map<std::uint32_t, unsigned> _fontTextures;
};

}  // namespace Engine
