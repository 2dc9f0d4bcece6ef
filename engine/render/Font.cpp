/*
 * Loads a TrueType file, renders its Latin-1 glyphs into one signed-distance atlas and answers the
 * metric questions needed to lay out text. Load reads the bytes and passes them to Bake, which
 * fills the metrics, glyph table and atlas once; afterwards Find, Kerning and LineWidth only read
 * them. Default keeps one shared font behind a mutex, together with the content root that
 * SetContentRoot changes. LineWidth walks UTF-8 text through NextCodepoint.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"

namespace Engine {

struct Font::Impl {
  // stbtt_fontinfo keeps a pointer into these bytes rather than a copy, so they must stay
  // unchanged for as long as info is used. Kerning still reads them after the bake.
  std::vector<std::uint8_t> fileData;
  stbtt_fontinfo info{};
  float scale = 1.0f;
};

namespace {

std::uint32_t NextFontId() {
  // Atomic, so fonts created on different threads still get different ids; the first id is 1.
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

struct DefaultFont {
  std::mutex mutex;
  std::filesystem::path root = "content";
  std::shared_ptr<Font> font;
  // Looked for (or failed) under the current root; cleared when the root changes.
  bool resolved = false;
};

DefaultFont& Defaults() {
  static DefaultFont d;
  return d;
}

constexpr int AtlasWidth = 1024;
// The atlas value that lies exactly on an outline: larger values are inside the glyph, smaller
// ones outside.
constexpr unsigned char OnEdge = 128;

bool Baked(char32_t c) {
  // Leaves out the control ranges 0..31 and 127..159. Bake, Find and Kerning all rely on this one
  // test, which also keeps their indices within the 256 entries of _glyphs.
  return (c >= 32 && c < 127) || (c >= 160 && c < 256);
}

}  // namespace

Font::Font() : _impl(std::make_unique<Impl>()), _id(NextFontId()) {}
Font::~Font() = default;

void Font::SetContentRoot(const std::filesystem::path& root) {
  DefaultFont& d = Defaults();
  std::lock_guard lock(d.mutex);
  if (d.root != root) {
    d.root = root;
    // Only the flag is reset. The font already loaded stays, so Default can fall back on it if the
    // new root has none.
    d.resolved = false;
  }
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr) {
      *error = "Cannot open the font file '" + path.string() + "'";
    }
    return nullptr;
  }
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The constructor is private, so std::make_shared cannot reach it.
  std::shared_ptr<Font> font(new Font());
  std::string why;
  if (!font->Bake(std::move(data), &why)) {
    if (error != nullptr) {
      *error = "The font file '" + path.string() + "' " + why;
    }
    return nullptr;
  }
  return font;
}

std::shared_ptr<Font> Font::Default() {
  DefaultFont& d = Defaults();
  std::lock_guard lock(d.mutex);
  if (!d.resolved) {
    // Set before the attempt so that a failure counts too: later calls neither read the disk nor
    // log again until the root changes.
    d.resolved = true;
    std::string error;
    // A root without the font keeps the one already loaded, if any.
    if (auto loaded = Load(d.root / "fonts" / "DejaVuSans.ttf", &error)) {
      d.font = std::move(loaded);
    } else {
      Log::Error("{}: {}", error, d.font != nullptr ? "keeping the font loaded before" : "text will not be drawn");
    }
  }
  return d.font;
}

bool Font::Bake(std::vector<std::uint8_t> fileData, std::string* error) {
  _impl->fileData = std::move(fileData);
  const unsigned char* bytes = _impl->fileData.data();
  // The size test comes first because the stb calls after it read the header from the raw bytes
  // without knowing their length.
  if (_impl->fileData.size() < 12 || stbtt_GetFontOffsetForIndex(bytes, 0) < 0 ||
      stbtt_InitFont(&_impl->info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)) == 0) {
    *error = "is not a TrueType font";
    return false;
  }
  const stbtt_fontinfo& info = _impl->info;
  _impl->scale = stbtt_ScaleForPixelHeight(&info, _baseSize);
  const float scale = _impl->scale;
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  _ascent = static_cast<float>(ascent) * scale;
  _descent = static_cast<float>(descent) * scale;
  _lineGap = static_cast<float>(lineGap) * scale;

  const int padding = static_cast<int>(_spread);
  // Distance steps per pixel: 128 / 6 is about 21.3, so the value falls from 128 on the outline to
  // 0 at 6 pixels outside it, which is also the padding around each glyph.
  const float distScale = static_cast<float>(OnEdge) / _spread;
  struct Bitmap {
    char32_t c;
    unsigned char* pixels;
    int w, h, xoff, yoff;
  };
  std::vector<Bitmap> bitmaps;
  for (char32_t c = 0; c < 256; ++c) {
    if (!Baked(c)) {
      continue;
    }
    // The zero sizes matter: for a glyph without an outline, such as the space, stb returns null
    // and may leave them untouched. It then takes no atlas pixels but still gets its advance.
    Bitmap b{c, nullptr, 0, 0, 0, 0};
    b.pixels = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(c), padding, OnEdge, distScale, &b.w, &b.h, &b.xoff,
                                     &b.yoff);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
    _glyphs[c].advance = static_cast<float>(advance) * scale;
    bitmaps.push_back(b);
  }

  // Shelf packing, one pixel apart so that filtering never bleeds between glyphs.
  int x = 1, y = 1, rowHeight = 0;
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  for (const Bitmap& b : bitmaps) {
    // Starts a new shelf when the glyph and its gap do not fit. At x = 990 a glyph 40 wide would
    // need 1031 columns, so it goes to x = 1, below the tallest glyph of the current shelf.
    if (x + b.w + 1 > AtlasWidth) {
      x = 1;
      y += rowHeight + 1;
      rowHeight = 0;
    }
    places.push_back({x, y});
    x += b.w + 1;
    rowHeight = std::max(rowHeight, b.h);
  }
  _atlasWidth = AtlasWidth;
  _atlasHeight = 1;
  // Doubles up to the next power of two that holds the last shelf and its border: 300 rows needed
  // give a height of 512.
  while (_atlasHeight < y + rowHeight + 1) {
    _atlasHeight *= 2;
  }
  _atlas.assign(static_cast<std::size_t>(_atlasWidth) * static_cast<std::size_t>(_atlasHeight), 0);
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    const Bitmap& b = bitmaps[i];
    const Place p = places[i];
    for (int row = 0; row < b.h; ++row) {
      std::memcpy(&_atlas[static_cast<std::size_t>(p.y + row) * AtlasWidth + static_cast<std::size_t>(p.x)],
                  b.pixels + static_cast<std::ptrdiff_t>(row) * b.w, static_cast<std::size_t>(b.w));
    }
    Glyph& g = _glyphs[b.c];
    g.x0 = static_cast<float>(b.xoff);
    g.x1 = static_cast<float>(b.xoff + b.w);
    // stb measures yoff downwards from the baseline to the bitmap's top, while glyph quads have y
    // up. With yoff = -35 and h = 40 the quad runs from y0 = -5 to y1 = 35.
    g.y1 = static_cast<float>(-b.yoff);
    g.y0 = static_cast<float>(-(b.yoff + b.h));
    g.u0 = static_cast<float>(p.x) / static_cast<float>(_atlasWidth);
    g.v0 = static_cast<float>(p.y) / static_cast<float>(_atlasHeight);
    g.u1 = static_cast<float>(p.x + b.w) / static_cast<float>(_atlasWidth);
    g.v1 = static_cast<float>(p.y + b.h) / static_cast<float>(_atlasHeight);
    if (b.pixels != nullptr) {
      stbtt_FreeSDF(b.pixels, nullptr);
    }
  }
  return true;
}

const Font::Glyph& Font::Find(char32_t c) const {
  return Baked(c) ? _glyphs[c] : _glyphs['?'];
}

float Font::Kerning(char32_t a, char32_t b) const {
  // Also covers the start of a line, where LineWidth passes 0 as the previous character.
  if (!Baked(a) || !Baked(b)) {
    return 0.0f;
  }
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(a), static_cast<int>(b))) *
         _impl->scale;
}

float Font::LineWidth(std::string_view text, float size) const {
  float width = 0.0f;
  char32_t previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextCodepoint(text, i);
    if (c == '\n') {
      break;
    }
    width += Kerning(previous, c) + Find(c).advance;
    previous = c;
  }
  // Advances were summed at the base size of 48, so a sum of 96 drawn at size 24 is 48 pixels
  // wide.
  return width * size / _baseSize;
}

// The caller must pass i < text.size(), since the first byte is read unchecked. Every path moves i
// forward, so a loop like the one in LineWidth always ends.
char32_t Font::NextCodepoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t b0 = byte(i);
  int extra = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  if ((b0 & 0xe0) == 0xc0) {
    extra = 1;
    c = b0 & 0x1f;
  } else if ((b0 & 0xf0) == 0xe0) {
    extra = 2;
    c = b0 & 0x0f;
  } else if ((b0 & 0xf8) == 0xf0) {
    extra = 3;
    c = b0 & 0x07;
  } else {
    ++i;
    return '?';
  }
  // The last continuation byte sits at i + extra, so that index must lie inside the text before
  // the loop below reads it.
  if (i + static_cast<std::size_t>(extra) >= text.size()) {
    i = text.size();
    return '?';
  }
  for (int k = 1; k <= extra; ++k) {
    const std::uint8_t b = byte(i + static_cast<std::size_t>(k));
    if ((b & 0xc0) != 0x80) {
      // Stops on the offending byte instead of skipping it, so it is decoded next in its own
      // right: C3 41 reads as '?' and then 'A'.
      i += static_cast<std::size_t>(k);
      return '?';
    }
    // Each continuation byte adds six bits. For C3 A9, c starts as 3 and becomes 3 * 64 + 0x29 =
    // 233, which is 'é'.
    c = (c << 6) | (b & 0x3f);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

}  // namespace Engine
