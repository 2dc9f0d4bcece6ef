/*
 * Collects engine log messages through a sink registered for the panel's lifetime and lists them,
 * with errors in red and immediate repeats folded into a counter.
 */
#include "apps/level-editor/LogPanel.h"

#include <imgui.h>

#include "apps/level-editor/WidgetProbe.h"

namespace Editor {

LogPanel::LogPanel() {
  // The sink captures this, so the destructor has to remove it by its token.
  _token = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view text) {
    // Only the newest line is compared: A, A, B, A gives three lines, the first with x2.
    if (!_lines.empty() && _lines.back().level == level && _lines.back().text == text) {
      ++_lines.back().repeats;
    } else {
      _lines.push_back({level, std::string(text)});
    }
    if (level == Engine::LogLevel::Error) {
      ++_errors;
    }
    // A call adds at most one line, so dropping one keeps the limit.
    if (_lines.size() > MaxLines) {
      _lines.pop_front();
    }
    _scrollToEnd = true;
  });
}

LogPanel::~LogPanel() {
  Engine::Log::RemoveSink(_token);
}

void LogPanel::Draw() {
  if (ImGui::SmallButton("Clear")) {
    // The error count is kept, as it covers the whole run.
    _lines.clear();
  }
  Probe("Clear log");
  ImGui::SameLine();
  ImGui::TextDisabled("%zu errors since the start", _errors);
  ImGui::BeginChild("log lines", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
  for (const Line& line : _lines) {
    if (line.level == Engine::LogLevel::Error) {
      ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.45f, 0.4f, 1.0f));
      ImGui::TextUnformatted(line.text.c_str());
      ImGui::PopStyleColor();
    } else {
      ImGui::TextUnformatted(line.text.c_str());
    }
    if (line.repeats > 1) {
      ImGui::SameLine();
      ImGui::TextDisabled("(x%d)", line.repeats);
    }
  }
  if (_scrollToEnd) {
    // Must follow the lines: it scrolls to the current cursor position, which is now the end.
    ImGui::SetScrollHereY(1.0f);
    _scrollToEnd = false;
  }
  ImGui::EndChild();
}

}  // namespace Editor
