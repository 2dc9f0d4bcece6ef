#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "apps/level-editor/KeyChord.h"
#include "engine/assets/Json.h"

namespace Editor {

// A list of UI actions that drives the editor without a person, through ImGui's own mouse and keyboard input:
//   {"steps": [
//     {"click": "Template cell 1,0"},      a named widget: the mouse moves there, presses and releases
//     {"hover": "Preview picture"},        the mouse moves there
//     {"key": "Ctrl+Z"},                   a key with its modifiers, pressed and released
//     {"type": "Wall run"},                text typed into the focused field
//     {"wait": 10},                        frames that pass
//     {"expect": "Error levels/Bad.json"}, a named widget that must be on screen
//     {"absent": "Unsaved marker"},        a named widget that must be gone
//     {"screenshot": "grid.png"},          the picture of the next frame (relative to the script's folder)
//     {"quit": true}                       as the window's close button: asks about unsaved changes
//   ], "patience": 120}                     frames a step waits for its widget before the script fails
class UiScript {
 public:
  struct Step {
    enum class Kind { Click, Hover, Key, Type, Wait, Expect, Absent, Screenshot, Quit };
    Kind kind = Kind::Wait;
    std::string target;  // the widget, the text typed or the screenshot file
    KeyChord key;
    int frames = 0;
  };

  // Raises Engine::LoadError naming the file and the bad step.
  static UiScript Load(const std::filesystem::path& file);
  // The same from text, for tests; `file` names it in errors and is where screenshots go beside.
  static UiScript Parse(const std::string& text, const std::filesystem::path& file);

  const std::vector<Step>& steps() const { return _steps; }
  int patience() const { return _patience; }

 private:
  static UiScript FromJson(const Engine::Json& json, const std::filesystem::path& file);
  std::vector<Step> _steps;
  // Long enough for a popup to open or a panel to fill, even on a slow software renderer.
  int _patience = 120;
};

}  // namespace Editor
