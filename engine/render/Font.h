#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A TrueType font baked once into a signed-distance atlas, so text stays crisp at any size. Holds the Latin-1
// characters; anything else draws as '?'. Metrics are in pixels at baseSize() with y up from the baseline; scale
// them by size / baseSize().
class Font {
 public:
  struct Glyph {
    float advance = 0;
    // The quad around the pen position.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Atlas coordinates of the quad's top-left and bottom-right corners.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // None (and `error` naming the file) when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::filesystem::path& path, std::string* error = nullptr);
  // The font shipped with the game (fonts/DejaVuSans.ttf under the content folder), loaded on first use; none, with
  // one error in the log, when it cannot be found.
  static std::shared_ptr<Font> Default();
  // The content folder Default() loads from; the app sets it. A new folder is looked into at the next Default().
  static void SetContentRoot(const std::filesystem::path& root);

  float baseSize() const { return _baseSize; }
  float ascent() const { return _ascent; }
  float descent() const { return _descent; }
  float lineHeight() const { return _ascent - _descent + _lineGap; }
  // How far (pixels at baseSize) the atlas' distances reach on either side of an outline.
  float spread() const { return _spread; }
  const Glyph& Find(char32_t c) const;
  float Kerning(char32_t a, char32_t b) const;
  // Width of a line of UTF-8 text drawn at `size` pixels.
  float LineWidth(std::string_view text, float size) const;

  int atlasWidth() const { return _atlasWidth; }
  int atlasHeight() const { return _atlasHeight; }
  const std::vector<std::uint8_t>& atlas() const { return _atlas; }
  // Unique for the life of the process; the renderer keys its texture by it.
  std::uint32_t id() const { return _id; }

  // Decodes one UTF-8 character at `i` and moves `i` past it; a malformed byte reads as '?'.
  static char32_t NextCodepoint(std::string_view text, std::size_t& i);

 private:
  struct Impl;
  Font();
  bool Bake(std::vector<std::uint8_t> fileData, std::string* error);

  std::unique_ptr<Impl> _impl;
  float _baseSize = 48.0f;
  float _spread = 6.0f;
  float _ascent = 0, _descent = 0, _lineGap = 0;
  std::array<Glyph, 256> _glyphs{};
  int _atlasWidth = 0;
  int _atlasHeight = 0;
  std::vector<std::uint8_t> _atlas;
  std::uint32_t _id;
};

}  // namespace Engine
