#pragma once
#include <concepts>
#include <type_traits>

namespace Ostwick::Core::Utilities {

// A copy that shares nothing with the original. The types the game copies this way are plain value records and
// containers of them (lists of segment entries, matrices of cells), for which the copy constructor already copies
// every level; a type holding pointers or handles would share what they point at, so those are refused here.
class DeepCopy {
 public:
  template <std::copy_constructible T>
  requires(!std::is_pointer_v<T>) static T DeepCopyList(const T& item) { return T(item); }
};

}  // namespace Ostwick::Core::Utilities
