/*
 * Draws a titled list of intervals with an add button, and for each interval two number fields, a
 * note on what it covers and a remove button. Edits run as lambdas through the project's Change,
 * under the owner, so they can be undone; the vector isn't altered outside them.
 */
#include "apps/level-editor/IntervalList.h"

#include <imgui.h>

#include <string>

#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/WidgetProbe.h"

namespace Editor {

using Ostwick::LevelGenerator::LevelInterval;

void IntervalList::Draw(ContentProject& project, Engine::Object& owner, std::string_view name,
                        std::vector<LevelInterval>& intervals, const char* emptyMeaning, int levelCount) {
  const std::string title(name);
  ImGui::PushID(title.c_str());
  ImGui::TextUnformatted(title.c_str());
  ImGui::SameLine();
  if (ImGui::SmallButton("+")) {
    // A new interval starts as a copy of the last one, or as 0..0 in an empty list.
    const LevelInterval next = intervals.empty() ? LevelInterval(0, 0) : intervals.back();
    project.Change(owner, "Add interval", [&] { intervals.push_back(next); });
  }
  Probe(title + " add");
  if (intervals.empty()) {
    ImGui::SameLine();
    ImGui::TextDisabled("(none: %s)", emptyMeaning);
  }
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    // Rows share the labels "##interval" and "x"; the index keeps their ImGui IDs apart.
    ImGui::PushID(static_cast<int>(i));
    int values[2] = {intervals[i].start, intervals[i].end};
    ImGui::SetNextItemWidth(180.0f);
    if (ImGui::InputInt2("##interval", values)) {
      project.Change(owner, "Edit interval", [&] { intervals[i] = LevelInterval(values[0], values[1]); });
    }
    Probe(title + " " + std::to_string(i));
    ImGui::SameLine();
    // Tested first, so 5..2 is reported as swapped even when it also lies outside the stored
    // levels.
    if (intervals[i].AreSidesSwapped()) {
      ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "swapped: the end lies below the start, no level");
      // The end is inclusive: with 10 levels, 0..9 passes and 0..10 is flagged. A negative count
      // turns the check off.
      Probe(title + " " + std::to_string(i) + " swapped");
    } else if (levelCount >= 0 && (intervals[i].start < 0 || intervals[i].end >= levelCount)) {
      ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "outside the %d stored levels", levelCount);
      Probe(title + " " + std::to_string(i) + " outside");
    } else {
      ImGui::TextDisabled("levels %d..%d", intervals[i].start, intervals[i].end);
    }
    ImGui::SameLine();
    if (ImGui::SmallButton("x")) {
      project.Change(owner, "Remove interval", [&] { intervals.erase(intervals.begin() + static_cast<long>(i)); });
      // The break skips the PopID at the loop's end, so it is done here; the remaining rows are
      // drawn again next frame.
      ImGui::PopID();
      break;
    }
    Probe(title + " " + std::to_string(i) + " remove");
    ImGui::PopID();
  }
  ImGui::PopID();
}

}  // namespace Editor
