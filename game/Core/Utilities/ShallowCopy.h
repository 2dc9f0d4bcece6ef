#pragma once
#include <concepts>

namespace Ostwick::Core::Utilities {

// Member-wise copies. In C++ a member-wise copy of every field, public and private, is what copy construction and
// copy assignment already are, so these only name the intent at the call site.
class ShallowCopy {
 public:
  template <std::copy_constructible T>
  static T GetShallowCopy(const T& original) {
    return T(original);
  }

  template <class T>
  requires std::is_copy_assignable_v<T>
  static T& GetShallowCopyNonAlloc(const T& original, T& clone) {
    clone = original;
    return clone;
  }
};

}  // namespace Ostwick::Core::Utilities
