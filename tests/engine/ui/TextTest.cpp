/*
 * Checks font loading, text measuring and how text turns into quads. The font tests compare line
 * widths, load errors and decoded code points. The text tests build a component by hand, give it
 * the shipped font and a rectangle through Layout, then Draw into a list and judge the result by
 * the number and position of its vertices.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Font.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;

std::shared_ptr<Font> ShippedFont() {
  // Loaded on the first call and shared by later ones; a failed load is kept as null in the same
  // way.
  static std::shared_ptr<Font> font =
      Font::Load(std::filesystem::path(OST_SOURCE_DIR) / "content" / "fonts" / "DejaVuSans.ttf");
  return font;
}

TEST(Font, LoadsTheShippedFontAndMeasuresText) {
  auto font = ShippedFont();
  ASSERT_NE(font, nullptr);
  EXPECT_GT(font->LineWidth("WWW", 64), font->LineWidth("iii", 64));
  EXPECT_FLOAT_EQ(font->LineWidth("abc", 128), 2.0f * font->LineWidth("abc", 64));
  EXPECT_EQ(font->LineWidth("", 64), 0.0f);
  // Latin-1 letters have their own glyphs; anything else draws as '?'.
  EXPECT_NE(font->LineWidth("\xc3\xa9", 64), font->LineWidth("?", 64));
  // The euro sign is three bytes but one code point, so it measures as one '?' and not three.
  EXPECT_EQ(font->LineWidth("\xe2\x82\xac", 64), font->LineWidth("?", 64));
}

TEST(Font, MissingOrBrokenFilesAreNamed) {
  std::string error;
  EXPECT_EQ(Font::Load("/no/such/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
  // A file that exists but holds no font gets past the missing file error and reaches the second
  // message.
  const auto self = std::filesystem::path(OST_SOURCE_DIR) / "CMakeLists.txt";
  EXPECT_EQ(Font::Load(self, &error), nullptr);
  EXPECT_NE(error.find("is not a TrueType font"), std::string::npos) << error;
}

TEST(Font, Utf8DecodingSurvivesBrokenBytes) {
  std::size_t i = 0;
  // After 'A' and a valid two-byte letter come 0xff, which UTF-8 never uses, and a three-byte
  // sequence cut off after two bytes. The cut sequence gives a single '?' that consumes both
  // bytes, so the index ends exactly at 6.
  const std::string_view text = "A\xc3\xa9\xff\xe2\x82";
  EXPECT_EQ(Font::NextCodepoint(text, i), U'A');
  EXPECT_EQ(Font::NextCodepoint(text, i), U'\u00e9');
  EXPECT_EQ(Font::NextCodepoint(text, i), U'?');
  EXPECT_EQ(Font::NextCodepoint(text, i), U'?');
  EXPECT_EQ(i, text.size());
}

int Glyphs(const UiDrawList& list) {
  return static_cast<int>(list.vertices().size() / 6);
}

TEST(Text, WrapsBetweenWordsAndHonoursLineBreaks) {
  Runtime runtime;
  auto& t = runtime.CreateObject("Hint").AddComponent<Text>();
  t.font = ShippedFont();
  ASSERT_NE(t.font, nullptr);
  t.text = "one two three";
  t.wrap = true;
  t.fontSize = 50;
  t.anchor = UiAnchor::Stretch;
  t.size = {0, 0};
  const float oneLine = t.font->LineWidth(t.text, 50);
  // With 0.6 of the full line's width the text cannot fit on one line and has to wrap.
  t.Layout({0, 0, oneLine * 0.6f, 400}, 1.0f);

  UiDrawList list;
  t.Draw(list, 1.0f);
  // 3 + 3 + 5 letters.
  EXPECT_EQ(Glyphs(list), 11);  // spaces have no quad
  float lowest = 1e9f, highest = -1e9f;
  for (const auto& v : list.vertices()) {
    lowest = std::min(lowest, v.y);
    highest = std::max(highest, v.y);
  }
  // Two lines or more: the glyphs span more than one line's height.
  EXPECT_GT(highest - lowest, t.font->lineHeight() * 50 / t.font->baseSize());

  list.Clear();
  t.wrap = false;
  t.SetText("12");
  t.outlineWidth = 4;
  t.Draw(list, 1.0f);
  EXPECT_EQ(Glyphs(list), 4);  // the outline pass, then the letters
}

TEST(Text, AlignmentPlacesTheLineInItsRectangle) {
  Runtime runtime;
  auto& t = runtime.CreateObject("Count").AddComponent<Text>();
  t.font = ShippedFont();
  t.text = "88";
  t.fontSize = 40;
  t.anchor = UiAnchor::Stretch;
  t.size = {0, 0};
  t.Layout({100, 100, 400, 100}, 1.0f);
  // Returns the smallest x of a fresh draw. Layout is not repeated between calls, so Draw has to
  // pick up the changed alignment itself.
  const auto leftmost = [&] {
    UiDrawList list;
    t.Draw(list, 1.0f);
    float x = 1e9f;
    for (const auto& v : list.vertices()) {
      x = std::min(x, v.x);
    }
    return x;
  };
  t.alignment = Text::Alignment::Left;
  const float left = leftmost();
  t.alignment = Text::Alignment::Center;
  const float centre = leftmost();
  t.alignment = Text::Alignment::Right;
  const float right = leftmost();
  const float width = t.font->LineWidth("88", 40);
  // A glyph's quad need not start exactly at the line's edge, so the absolute position gets 6
  // pixels of room. In the differences below that offset cancels out, and 1 is enough: centring
  // shifts by half the free width, right alignment by all of it.
  EXPECT_NEAR(left, 100, 6);
  EXPECT_NEAR(centre - left, (400 - width) / 2, 1);
  EXPECT_NEAR(right - left, 400 - width, 1);
}

}  // namespace
