/*
 * Uploads a draw list's vertices in one go and issues one draw call per command, with the
 * command's font atlas on texture unit 0. The vertex layout is recorded once in the constructor
 * and must agree with both UiDrawList::Vertex and the inputs of UiVertex. Atlas textures are made
 * on first use and live as long as the overlay.
 */
#include "engine/render/gl/GlOverlay.h"

#include <epoxy/gl.h>

#include "engine/render/Font.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlOffset.h"
#include "engine/render/gl/GlShaders.h"

namespace Engine {

GlOverlay::GlOverlay() : _program("ui", GlShaders::UiVertex, GlShaders::UiFragment) {
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  // The attribute pointers below capture the bound buffer, so it has to be bound first.
  _buffer.Bind();
  const auto stride = static_cast<GLsizei>(sizeof(UiDrawList::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, GlOffset(offsetof(UiDrawList::Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, GlOffset(offsetof(UiDrawList::Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, GlOffset(offsetof(UiDrawList::Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, GlOffset(offsetof(UiDrawList::Vertex, params)));
  glBindVertexArray(0);
}

GlOverlay::~GlOverlay() {
  glDeleteVertexArrays(1, &_vao);
  for (auto& [id, texture] : _fontTextures) {
    glDeleteTextures(1, &texture);
  }
}

unsigned GlOverlay::FontTexture(const Font& font) {
  // The font's id is the only key: a second call with the same id returns the first texture
  // without looking at the atlas again.
  auto it = _fontTextures.find(font.id());
  if (it != _fontTextures.end()) {
    return it->second;
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Atlas rows are tightly packed bytes. With OpenGL's default alignment of 4, a row of 510 bytes
  // would be read as 512 and the picture would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
               font.atlas().data());
  // There are no mipmaps, and the default minifying filter needs them; the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  _fontTextures.emplace(font.id(), texture);
  return texture;
}

int GlOverlay::Draw(const UiDrawList& list, int width, int height) {
  const auto& vertices = list.vertices();
  if (vertices.empty()) {
    return 0;
  }
  _buffer.Upload(vertices.data(), vertices.size() * sizeof(UiDrawList::Vertex));
  _program.Use();
  glUniform2f(_program.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(_program.Uniform("uFont"), 0);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha uses its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the colour
  // factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(_vao);
  glActiveTexture(GL_TEXTURE0);
  int draws = 0;
  for (const UiDrawList::Command& c : list.commands()) {
    // Shapes never sample the font, so a command without one can run with no texture bound.
    glBindTexture(GL_TEXTURE_2D, c.font != nullptr ? FontTexture(*c.font) : 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
    ++draws;
  }
  glDisable(GL_BLEND);
  return draws;
}

}  // namespace Engine
