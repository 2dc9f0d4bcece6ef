#pragma once
#include <optional>
#include <string>
#include <string_view>

struct ImGuiIO;

namespace Editor {

// A key with its modifiers ("Ctrl+Z", "Ctrl+Shift+Z", "Escape"): the editor's shortcuts and the keys a UI script
// presses. Keys are SDL scancodes, the numbers ImGui's SDL backend puts into io.KeysDown.
struct KeyChord {
  int scancode = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;

  // None for a name SDL does not know.
  static std::optional<KeyChord> Parse(std::string_view text);
  // Pressed in this frame, with exactly these modifiers.
  bool Pressed() const;
  std::string Label() const;
};

// Fills io.KeyMap as ImGui's SDL backend does, for a context fed without it (headless runs).
void MapKeysLikeSdl(ImGuiIO& io);

}  // namespace Editor
