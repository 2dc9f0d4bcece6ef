/*
 * Maps SDL key codes to engine keys, using arithmetic for the letter, digit and function key runs
 * and a switch for the rest.
 */
#include "engine/input/SdlKeyMap.h"

#include <SDL2/SDL_keycode.h>

namespace Engine {

Key KeyFromSdlKeycode(std::int32_t keycode) {
  // The three ranges rely on both SDL and the Key enum keeping these keys consecutive and in the
  // same order. SDLK_c is 2 past SDLK_a, so it gives Key::A + 2, which is Key::C.
  if (keycode >= SDLK_a && keycode <= SDLK_z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
  }
  if (keycode >= SDLK_0 && keycode <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (keycode - SDLK_0));
  }
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
  }
  switch (keycode) {
    case SDLK_KP_PLUS:
      return Key::KeypadPlus;
    case SDLK_KP_MINUS:
      return Key::KeypadMinus;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    // Both enter keys become Return, so the game can't tell them apart. Keypad digits have no case
    // and end up as None.
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    default:
      return Key::None;
  }
}

}  // namespace Engine
