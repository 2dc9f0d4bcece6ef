/*
 * Turns shortcut text into a scancode with modifier flags and back, and tests such a chord against
 * ImGui's input of the current frame. The test depends on io.KeysDown being indexed by SDL
 * scancode, and the key map filled here tells ImGui's own widgets to use the same indices.
 */
#include "apps/level-editor/KeyChord.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_scancode.h>
#include <imgui.h>

namespace Editor {

// Strips modifiers from the front until only the key name is left. They are case-sensitive and may
// come in any order; an unknown one fails the whole chord.
std::optional<KeyChord> KeyChord::Parse(std::string_view text) {
  KeyChord chord;
  std::string rest(text);
  for (;;) {
    const auto plus = rest.find('+');
    // A plus at the very end belongs to the key name: "Ctrl+Keypad +" sets ctrl, then stops with
    // "Keypad +" intact.
    if (plus == std::string::npos || plus + 1 == rest.size()) {
      break;
    }
    const std::string modifier = rest.substr(0, plus);
    if (modifier == "Ctrl") {
      chord.ctrl = true;
    } else if (modifier == "Shift") {
      chord.shift = true;
    } else if (modifier == "Alt") {
      chord.alt = true;
    } else {
      return std::nullopt;
    }
    rest = rest.substr(plus + 1);
  }
  const SDL_Scancode code = SDL_GetScancodeFromName(rest.c_str());
  if (code == SDL_SCANCODE_UNKNOWN) {
    return std::nullopt;
  }
  chord.scancode = static_cast<int>(code);
  return chord;
}

// Modifiers must match both ways, so Ctrl+Z stays quiet while Ctrl+Shift+Z is pressed. The false
// argument ignores key repeat, so holding the key fires once.
bool KeyChord::Pressed() const {
  const ImGuiIO& io = ImGui::GetIO();
  return io.KeyCtrl == ctrl && io.KeyShift == shift && io.KeyAlt == alt && ImGui::IsKeyPressed(scancode, false);
}

// Modifiers come out in a fixed order: "Shift+Ctrl+Z" parsed is labelled "Ctrl+Shift+Z".
std::string KeyChord::Label() const {
  std::string label;
  if (ctrl) {
    label += "Ctrl+";
  }
  if (shift) {
    label += "Shift+";
  }
  if (alt) {
    label += "Alt+";
  }
  return label + SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

void MapKeysLikeSdl(ImGuiIO& io) {
  io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
  io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
  io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
  io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
  io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
  io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
  io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
  io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
  io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
  io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
  io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
  io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
  io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
  io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
  io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
  io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
  // The letters serve the text fields' select all, copy, paste, cut, redo and undo.
  io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
  io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
  io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
  io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
  io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
  io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
}

}  // namespace Editor
