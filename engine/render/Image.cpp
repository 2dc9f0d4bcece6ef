/*
 * Holds an RGBA image in memory, compares its pixels with colours or with another image, and saves
 * it as a PNG. At and Set share one bounds rule and one index formula, and ColorAt and Near build
 * on At. Rows stay bottom first in memory; only WritePng turns them round, without copying the
 * pixels.
 */
#include "engine/render/Image.h"

#include <cmath>
#include <cstdlib>
#include <system_error>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

// Negative sizes become 0. The buffer size is computed from the clamped members, so _width and
// _height must stay declared before _pixels.
Image::Image(int width, int height)
    : _width(width > 0 ? width : 0),
      _height(height > 0 ? height : 0),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4u, 0) {}

Image::Pixel Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) {
    return {};
  }
  // Four bytes per pixel, row by row: in an image 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
  // 36.
  const std::uint8_t* p =
      &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4u];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Pixel p) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) {
    return;
  }
  std::uint8_t* d =
      &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4u];
  d[0] = p.r;
  d[1] = p.g;
  d[2] = p.b;
  d[3] = p.a;
}

ColorRGBA Image::ColorAt(int x, int y) const {
  const Pixel p = At(x, y);
  return {static_cast<float>(p.r) / 255.0f, static_cast<float>(p.g) / 255.0f, static_cast<float>(p.b) / 255.0f,
          static_cast<float>(p.a) / 255.0f};
}

std::uint8_t Image::ToByte(float channel) {
  const float c = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
  // Rounds to the nearest step instead of cutting off: 0.5 gives 127.5 and so 128.
  return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

bool Image::Near(int x, int y, ColorRGBA expected, int tolerance) const {
  const Pixel p = At(x, y);
  const auto close = [tolerance](std::uint8_t actual, float want) {
    return std::abs(static_cast<int>(actual) - static_cast<int>(ToByte(want))) <= tolerance;
  };
  // Alpha is not compared. A position outside the image is compared as black, as At returns it.
  return close(p.r, expected.r) && close(p.g, expected.g) && close(p.b, expected.b);
}

int Image::CountDifferent(const Image& other, int tolerance) const {
  if (other._width != _width || other._height != _height) {
    return _width * _height;
  }
  int count = 0;
  for (std::size_t i = 0; i < _pixels.size(); i += 4) {
    for (std::size_t c = 0; c < 4; ++c) {
      if (std::abs(static_cast<int>(_pixels[i + c]) - static_cast<int>(other._pixels[i + c])) > tolerance) {
        ++count;
        // One differing channel is enough; going on would count the same pixel up to four times.
        break;
      }
    }
  }
  return count;
}

bool Image::WritePng(const std::filesystem::path& path, std::string* error) const {
  const auto fail = [&](const std::string& why) {
    if (error != nullptr) {
      *error = "Cannot write the image '" + path.string() + "': " + why;
    }
    return false;
  };
  // Must come before the pointer arithmetic below, which needs at least one row.
  if (empty()) {
    return fail("the image is empty");
  }
  // A bare file name has no parent, and there is then no folder to create.
  if (path.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
      return fail(ec.message());
    }
  }
  // Bottom row first in memory: start at the top row and walk upwards with a negative stride.
  const int stride = _width * 4;
  // For an image 2 wide and 3 high the stride is 8: writing starts at byte 16 and steps back to 8
  // and then 0.
  const std::uint8_t* top = _pixels.data() + static_cast<std::size_t>(_height - 1) * static_cast<std::size_t>(stride);
  if (stbi_write_png(path.string().c_str(), _width, _height, 4, top, -stride) == 0) {
    return fail("the file could not be written");
  }
  return true;
}

}  // namespace Engine
