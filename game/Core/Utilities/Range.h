#pragma once

namespace Ostwick::Core::Utilities {

// An interval whose `size` is fixed at construction; shifting moves both ends and keeps it.
struct Range {
  float max = 0.0f;
  float min = 0.0f;
  float size = 0.0f;

  Range() = default;
  Range(float minValue, float maxValue) : max(maxValue), min(minValue), size(maxValue - minValue) {}
  void Shift(float offset) {
    max += offset;
    min += offset;
  }
};

}  // namespace Ostwick::Core::Utilities
