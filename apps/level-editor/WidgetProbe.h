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

  // The centre of the widget as the previous frame drew it; none when it was not on screen.
  std::optional<ImVec2> CenterOf(std::string_view name) const;
  bool Seen(std::string_view name) const { return CenterOf(name).has_value(); }

  // The probe the current ImGui context records into (none when no probe is attached).
  static WidgetProbe* Current();
  void AttachToCurrentContext();

 private:
  std::map<std::string, ImVec2, std::less<>> _current;
  std::map<std::string, ImVec2, std::less<>> _previous;
};

// Records the last drawn item under `name` in the current context's probe.
void Probe(std::string_view name);

}  // namespace Editor
