/*
 * Translates between key values and the text names used for them, with one table serving both
 * directions. The position of a name in the table is the numeric value of its key, so turning a
 * key into text is a single index, and turning text into a key is a search whose index is cast
 * back. The table is a compile-time constant, so there is nothing to set up before the first call
 * and no state changes between calls. For the keys declared before Count, a name obtained from one
 * function and passed to the other gives the same key back.
 */
#include "engine/input/Key.h"

#include <array>

namespace Engine {
namespace {
// The order must follow the Key enum entry for entry, because nothing here pairs a name with its
// key except position. None is 0, A is 1, Z is 26, Alpha0 is 27, F1 is 37, KeypadPlus is 49 and
// RightArrow is 65, which makes 66 entries. A key added in the middle of the enum needs its name
// at the same place here, or the names after it shift by one. The array takes its size from
// Key::Count: one name too many fails to compile, but one too few compiles and leaves an empty
// name at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> Names = {"None",
                                                                                      "A",
                                                                                      "B",
                                                                                      "C",
                                                                                      "D",
                                                                                      "E",
                                                                                      "F",
                                                                                      "G",
                                                                                      "H",
                                                                                      "I",
                                                                                      "J",
                                                                                      "K",
                                                                                      "L",
                                                                                      "M",
                                                                                      "N",
                                                                                      "O",
                                                                                      "P",
                                                                                      "Q",
                                                                                      "R",
                                                                                      "S",
                                                                                      "T",
                                                                                      "U",
                                                                                      "V",
                                                                                      "W",
                                                                                      "X",
                                                                                      "Y",
                                                                                      "Z",
                                                                                      "Alpha0",
                                                                                      "Alpha1",
                                                                                      "Alpha2",
                                                                                      "Alpha3",
                                                                                      "Alpha4",
                                                                                      "Alpha5",
                                                                                      "Alpha6",
                                                                                      "Alpha7",
                                                                                      "Alpha8",
                                                                                      "Alpha9",
                                                                                      "F1",
                                                                                      "F2",
                                                                                      "F3",
                                                                                      "F4",
                                                                                      "F5",
                                                                                      "F6",
                                                                                      "F7",
                                                                                      "F8",
                                                                                      "F9",
                                                                                      "F10",
                                                                                      "F11",
                                                                                      "F12",
                                                                                      "KeypadPlus",
                                                                                      "KeypadMinus",
                                                                                      "LeftControl",
                                                                                      "RightControl",
                                                                                      "LeftShift",
                                                                                      "RightShift",
                                                                                      "LeftAlt",
                                                                                      "RightAlt",
                                                                                      "Space",
                                                                                      "Return",
                                                                                      "Escape",
                                                                                      "Backspace",
                                                                                      "Tab",
                                                                                      "UpArrow",
                                                                                      "DownArrow",
                                                                                      "LeftArrow",
                                                                                      "RightArrow"};
}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run and the caller
// has nothing to free or copy. It gives a name for any input, which means that the text "None" can
// stand either for Key::None or for a value outside the table.
std::string_view KeyName(Key key) {
  // The unsigned cast lets one comparison cover both ends: a negative value forced into a Key
  // becomes a huge index and fails the same test as one that is too large.
  const auto i = static_cast<std::size_t>(key);
  // Key::Count is 66, equal to the table size, so it also takes the "None" branch instead of
  // reading past the end.
  return i < Names.size() ? Names[i] : std::string_view("None");
}

// The match is exact and case-sensitive: "F2" gives Key::F2, while "f2" or "F2 " gives no key. The
// text "None" is itself in the table, so it returns an optional that holds Key::None. Callers must
// therefore tell that result apart from an empty optional, which means the name is unknown.
std::optional<Key> KeyFromName(std::string_view name) {
  // A linear scan, at most 66 comparisons for an unknown name.
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (Names[i] == name) {
      // The reverse of the lookup in KeyName: "Alpha0" is found at index 27, which is the value of
      // Key::Alpha0.
      return static_cast<Key>(i);
    }
  }
  return std::nullopt;
}

}  // namespace Engine
