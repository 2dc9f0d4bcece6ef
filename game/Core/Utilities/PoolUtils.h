#pragma once
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Ostwick::Core::Utilities {

class PoolUtils {
 public:
  // Removes `toRemove` in constant time by moving the last element into its place: the order is not kept. An empty
  // list is left alone; an element the list does not hold is an out-of-range error.
  template <class T>
  static void RemoveEfficient(std::vector<T>& list, const T& toRemove) {
    if (list.empty()) {
      return;
    }
    const auto it = std::find(list.begin(), list.end(), toRemove);
    if (it == list.end()) {
      throw std::out_of_range("RemoveEfficient: the list does not hold the element");
    }
    *it = list.back();
    list.pop_back();
  }
};

}  // namespace Ostwick::Core::Utilities
