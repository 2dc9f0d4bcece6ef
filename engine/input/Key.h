#pragma once
#include <optional>
#include <string_view>

namespace Engine {

// Keyboard keys the game and its tools use, named as in scene files and input scripts ("F2", "KeypadPlus", ...).
// clang-format off
enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  KeypadPlus, KeypadMinus, LeftControl, RightControl, LeftShift, RightShift, LeftAlt, RightAlt,
  Space, Return, Escape, Backspace, Tab, UpArrow, DownArrow, LeftArrow, RightArrow,
  Count
};
// clang-format on

std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace Engine
