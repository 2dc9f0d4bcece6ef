#pragma once
#include <imgui.h>

#include <cstddef>
#include <string>

#include "apps/level-editor/UiScript.h"

namespace Editor {

class WidgetProbe;

// Plays a UiScript into ImGui's input, one frame at a time. A click takes three frames (move, press, release) so
// that ImGui sees the hover before the press, as it does with a person's mouse.
class UiScriptPlayer {
 public:
  explicit UiScriptPlayer(UiScript script) : _script(std::move(script)) {}

  // What the frame's step asks of the application besides input.
  struct Requests {
    bool quit = false;
    std::string screenshot;  // after this frame is rendered
  };
  // Between the platform's input and ImGui::NewFrame; reads where widgets were in the last frame.
  Requests Feed(ImGuiIO& io, const WidgetProbe& probe);

  bool finished() const { return _next >= _script.steps().size() || failed(); }
  bool failed() const { return !_failure.empty(); }
  // "step 3 (click "Generate"): ..." when a step could not be done.
  const std::string& failure() const { return _failure; }

 private:
  void Advance();
  void Fail(const std::string& why);

  UiScript _script;
  std::size_t _next = 0;
  int _phase = 0;
  int _waited = 0;
  ImVec2 _mouse;
  std::string _failure;
};

}  // namespace Editor
