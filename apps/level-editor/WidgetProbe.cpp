/*
 * Keeps the screen boxes of named widgets for two frames: Record fills the map of the frame being
 * drawn, while CenterOf and Seen read the finished one before it. BeginFrame swaps the two, so a
 * second call in one frame would lose the finished boxes. Drawing code reaches the probe through
 * the ImGui context's UserData, and Probe does nothing when none is attached.
 */
#include "apps/level-editor/WidgetProbe.h"

#include <cstdio>
#include <string>

namespace Editor {

void WidgetProbe::BeginFrame() {
  _previous.swap(_current);
  _current.clear();
}

void WidgetProbe::Record(std::string_view name) {
  if (!ImGui::IsItemVisible()) {
    return;
  }
  // When two visible widgets share a name in one frame, the one drawn last wins.
  _current.insert_or_assign(std::string(name), Box{ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
}

std::optional<ImVec2> WidgetProbe::CenterOf(std::string_view name) const {
  float u = 0.5f, v = 0.5f;
  if (const auto at = name.rfind('@'); at != std::string_view::npos) {
    const std::string point(name.substr(at + 1));
    if (std::sscanf(point.c_str(), "%f,%f", &u, &v) != 2) {
      return std::nullopt;
    }
    name = name.substr(0, at);
  }
  auto it = _previous.find(name);
  if (it == _previous.end()) {
    return std::nullopt;
  }
  const Box& b = it->second;
  return ImVec2(b.min.x + (b.max.x - b.min.x) * u, b.min.y + (b.max.y - b.min.y) * v);
}

WidgetProbe* WidgetProbe::Current() {
  if (ImGui::GetCurrentContext() == nullptr) {
    return nullptr;
  }
  return static_cast<WidgetProbe*>(ImGui::GetIO().UserData);
}

void WidgetProbe::AttachToCurrentContext() {
  ImGui::GetIO().UserData = this;
}

void Probe(std::string_view name) {
  if (WidgetProbe* probe = WidgetProbe::Current()) {
    probe->Record(name);
  }
}

}  // namespace Editor
