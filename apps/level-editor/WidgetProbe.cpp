#include "apps/level-editor/WidgetProbe.h"

namespace Editor {

void WidgetProbe::BeginFrame() {
  _previous.swap(_current);
  _current.clear();
}

void WidgetProbe::Record(std::string_view name) {
  if (!ImGui::IsItemVisible()) {
    return;
  }
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  _current.insert_or_assign(std::string(name), ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f));
}

std::optional<ImVec2> WidgetProbe::CenterOf(std::string_view name) const {
  auto it = _previous.find(name);
  if (it == _previous.end()) {
    return std::nullopt;
  }
  return it->second;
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
