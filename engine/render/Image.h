#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/ColorRGBA.h"

namespace Engine {

// 8-bit RGBA pixels, rows stored bottom row first so that (x, y) has the origin at the bottom left, like screen
// positions and OpenGL read-backs.
class Image {
 public:
  struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
  };

  Image() = default;
  Image(int width, int height);

  int width() const { return _width; }
  int height() const { return _height; }
  bool empty() const { return _width == 0 || _height == 0; }
  std::uint8_t* data() { return _pixels.data(); }
  const std::uint8_t* data() const { return _pixels.data(); }

  // Outside the image: a transparent black pixel.
  Pixel At(int x, int y) const;
  void Set(int x, int y, Pixel p);
  ColorRGBA ColorAt(int x, int y) const;

  // True when every channel of the pixel lies within `tolerance` of the colour (given in 0..1 per channel).
  bool Near(int x, int y, ColorRGBA expected, int tolerance) const;
  // How many pixels differ from the same pixel of `other` by more than `tolerance` in some channel; a size mismatch
  // counts every pixel.
  int CountDifferent(const Image& other, int tolerance) const;

  // Writes a PNG (top row first, as image files expect). On failure returns false and fills `error` with a message
  // naming the path.
  bool WritePng(const std::filesystem::path& path, std::string* error = nullptr) const;

  static std::uint8_t ToByte(float channel);

 private:
  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace Engine
