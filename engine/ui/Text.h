#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/ColorRGBA.h"
#include "engine/ui/UiElement.h"

namespace Engine {

template <class T>
class Fields;
class Font;

// Text in its rectangle, aligned horizontally and vertically; lines break at '\n' and, with `wrap`, between words
// that would leave the rectangle.
class Text : public UiElement {
 public:
  enum class Alignment { Left, Center, Right };
  enum class VerticalAlignment { Top, Middle, Bottom };

  std::string text;
  // Reference pixels from the top of the tallest letters to the bottom of the lowest.
  float fontSize = 64.0f;
  ColorRGBA color = ColorRGBA::FromHex(0x20242cff);
  Alignment alignment = Alignment::Center;
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
  bool wrap = false;
  float lineSpacing = 1.0f;
  // Reference pixels; 0 for none.
  float outlineWidth = 0.0f;
  ColorRGBA outlineColor = ColorRGBA::Black();
  // None: the game's own font.
  std::shared_ptr<Font> font;

  // Reuses the string's storage when it is large enough, so a counter updated every frame allocates nothing.
  void SetText(std::string_view value) { text.assign(value); }

  static void Describe(Fields<Text>& f);
  void Draw(UiDrawList& out, float scale) const override;
  void CopyFieldsFrom(const Component& original) override;

 private:
  // Calls `line(start, end)` for each line as it would be drawn at `px` pixels in `width` pixels.
  template <class F>
  void ForEachLine(const Font& f, float px, float width, F&& line) const;
};

constexpr EnumTable<Text::Alignment, 3> EnumNames(Text::Alignment) {
  return {{{Text::Alignment::Left, "Left"}, {Text::Alignment::Center, "Center"}, {Text::Alignment::Right, "Right"}}};
}

constexpr EnumTable<Text::VerticalAlignment, 3> EnumNames(Text::VerticalAlignment) {
  using V = Text::VerticalAlignment;
  return {{{V::Top, "Top"}, {V::Middle, "Middle"}, {V::Bottom, "Bottom"}}};
}

}  // namespace Engine
