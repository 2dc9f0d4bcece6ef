#pragma once
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

namespace Ostwick::Core::Utilities {

// Searches over arrays, by predicate or by value.
class ArrayOperations {
 public:
  // The first element for which the predicate holds, or the element type's empty value.
  template <class T, class Pred>
  static T Find(const std::vector<T>& array, Pred&& predicate) {
    for (const T& item : array) {
      if (predicate(item)) {
        return item;
      }
    }
    return T{};
  }

  template <class T, class Pred>
  static std::vector<T> FindAll(const std::vector<T>& array, Pred&& predicate) {
    std::vector<T> found;
    for (const T& item : array) {
      if (predicate(item)) {
        found.push_back(item);
      }
    }
    return found;
  }

  template <class T, class Pred>
  static bool Exists(const std::vector<T>& array, Pred&& predicate) {
    return IndexOf(array, std::forward<Pred>(predicate)) >= 0;
  }

  template <class T, class Pred>
  requires std::is_invocable_r_v<bool, Pred, const T&>
  static int IndexOf(const std::vector<T>& array, Pred&& predicate) {
    for (std::size_t i = 0; i < array.size(); ++i) {
      if (predicate(array[i])) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  template <class T>
  static int IndexOf(const std::vector<T>& array, const T& value) {
    return IndexOf(array, [&value](const T& item) { return item == value; });
  }

  // A uniform draw from `random` (the runtime's source: Engine::Random::Of(component)); an empty array is an
  // out-of-range error.
  template <class T>
  static const T& GetRandom(const std::vector<T>& array, Engine::Random& random) {
    if (array.empty()) {
      throw std::out_of_range("GetRandom of an empty array");
    }
    return array[static_cast<std::size_t>(random.Range(0, static_cast<int>(array.size())))];
  }
};

}  // namespace Ostwick::Core::Utilities
