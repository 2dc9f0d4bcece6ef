#pragma once
#include <utility>

namespace Ostwick::Core::Utilities {

class Fnd {
 public:
  Fnd() = delete;

  // Runs action `times` times, one after the other; nothing for times <= 0.
  template <class F>
  static void Repeat(int times, F&& action) {
    for (int i = 0; i < times; ++i) {
      action();
    }
  }
};

}  // namespace Ostwick::Core::Utilities
