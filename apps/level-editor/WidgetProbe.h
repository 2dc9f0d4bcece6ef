#pragma once
#include <imgui.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Editor {

// Where the editor's named widgets were drawn in the last complete frame, so a UI script can click "Generate" or
// "Template cell 1,2" through ImGui's own mouse input rather than by reaching into the editor.
class WidgetProbe {
 public:
  // Call once per frame, before any widget is drawn.
  void BeginFrame();
  // Records the last drawn item under `name`, when it is visible.
  void Record(std::string_view name);

  // The centre of the widget as the previous frame drew it; none when it was not on screen. "Name@0.5,0.9" names a
  // point inside it instead, as fractions of its width and height from its top left corner.
  std::optional<ImVec2> CenterOf(std::string_view name) const;
  bool Seen(std::string_view name) const { return CenterOf(name).has_value(); }

  // The probe the current ImGui context records into (none when no probe is attached).
  static WidgetProbe* Current();
  void AttachToCurrentContext();

 private:
  struct Box {
    ImVec2 min, max;
  };
  std::map<std::string, Box, std::less<>> _current;
  std::map<std::string, Box, std::less<>> _previous;
};

// Records the last drawn item under `name` in the current context's probe.
void Probe(std::string_view name);

}  // namespace Editor
