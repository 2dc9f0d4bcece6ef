/*
 * Breaks a string into lines and draws them as one aligned block. Draw goes through ForEachLine
 * twice, first to count the lines, because the block's height decides where the first one goes,
 * and then to place them. Both passes must use the same font, size and width, or the count would
 * not match what is drawn.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/render/Font.h"
#include "engine/render/UiDrawList.h"

namespace Engine {

void Text::Describe(Fields<Text>& f) {
  f.Inherit<UiElement>()
      .Add("text", &Text::text)
      .Add("fontSize", &Text::fontSize)
      .Add("color", &Text::color)
      .Add("alignment", &Text::alignment)
      .Add("verticalAlignment", &Text::verticalAlignment)
      .Add("wrap", &Text::wrap)
      .Add("lineSpacing", &Text::lineSpacing)
      .Add("outlineWidth", &Text::outlineWidth)
      .Add("outlineColor", &Text::outlineColor);
}

template <class F>
void Text::ForEachLine(const Font& f, float px, float width, F&& line) const {
  const std::string_view all = text;
  std::size_t start = 0;
  // The comparison includes the end of the string so that a trailing break still makes an empty
  // line: "a\n" gives the ranges (0, 1) and (2, 2).
  while (start <= all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) {
      end = all.size();
    }
    if (wrap) {
      // Greedy: words are added while the line fits; the first word of a line always goes on it.
      std::size_t lineStart = start;
      for (;;) {
        // find returns npos when no space is left, or a space beyond this paragraph; min turns
        // both into the paragraph's end.
        std::size_t lineEnd = std::min(all.find(' ', lineStart), end);
        while (lineEnd < end) {
          const std::size_t next = std::min(all.find(' ', lineEnd + 1), end);
          // The whole candidate line is measured, not just the new word. If five characters of "aa
          // bb cc" fit, lineEnd moves from 2 to 5, the try up to 8 is too wide, and the lines are
          // (0, 5) and (6, 8). A single word wider than the rectangle is not split and sticks out.
          if (f.LineWidth(all.substr(lineStart, next - lineStart), px) > width) {
            break;
          }
          lineEnd = next;
        }
        line(lineStart, lineEnd);
        if (lineEnd >= end) {
          break;
        }
        // Skips the space at the break, so it neither starts the next line nor counts in its
        // width.
        lineStart = lineEnd + 1;
      }
    } else {
      line(start, end);
    }
    start = end + 1;
  }
}

void Text::Draw(UiDrawList& out, float scale) const {
  const Font* f = font != nullptr ? font.get() : Font::Default().get();
  if (f == nullptr || text.empty()) {
    return;
  }
  const Rect& r = screenRect();
  const float px = fontSize * scale;
  // The font's metrics are given at its base size; this factor brings them to the drawn pixel
  // size.
  const float k = px / f->baseSize();
  const float lineHeight = f->lineHeight() * k * lineSpacing;
  int lines = 0;
  ForEachLine(*f, px, r.width, [&](std::size_t, std::size_t) { ++lines; });
  const float ascent = f->ascent() * k;
  const float descent = f->descent() * k;
  // The last line adds its letters' height instead of a full line step, and descent counts as
  // negative below the baseline. Three lines with a step of 50, ascent 30 and descent -10 make 100
  // + 40 = 140.
  const float block = lineHeight * static_cast<float>(lines - 1) + ascent - descent;
  float top = r.yMax();
  if (verticalAlignment == VerticalAlignment::Middle) {
    // With y up, the block's top lies half its height above the middle: 140 in a rectangle from 0
    // to 200 gives a top of 170.
    top = r.y + r.height * 0.5f + block * 0.5f;
  } else if (verticalAlignment == VerticalAlignment::Bottom) {
    top = r.y + block;
  }
  float baseline = top - ascent;
  const std::string_view all = text;
  ForEachLine(*f, px, r.width, [&](std::size_t start, std::size_t end) {
    const std::string_view piece = all.substr(start, end - start);
    const float w = f->LineWidth(piece, px);
    float x = r.x;
    if (alignment == Alignment::Center) {
      x = r.x + (r.width - w) * 0.5f;
    } else if (alignment == Alignment::Right) {
      // A line wider than the rectangle sticks out on the left here, and equally on both sides
      // when centred.
      x = r.xMax() - w;
    }
    out.AddText(*f, piece, {x, baseline}, px, color, outlineWidth * scale, outlineColor);
    baseline -= lineHeight;
  });
}

void Text::CopyFieldsFrom(const Component& original) {
  UiElement::CopyFieldsFrom(original);
  if (const auto* o = dynamic_cast<const Text*>(&original)) {
    text = o->text;
    fontSize = o->fontSize;
    color = o->color;
    alignment = o->alignment;
    verticalAlignment = o->verticalAlignment;
    wrap = o->wrap;
    lineSpacing = o->lineSpacing;
    outlineWidth = o->outlineWidth;
    outlineColor = o->outlineColor;
    // The copy shares the font object through the shared_ptr; the glyph data is not duplicated.
    font = o->font;
  }
}

}  // namespace Engine
