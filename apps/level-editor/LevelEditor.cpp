/*
 * Lays out the editor's window each frame and routes commands to the project. A frame handles
 * shortcuts first, then the menu bar, the fixed panels and the quit dialog, and finally closes the
 * open undo gesture if no widget is held. The panels share the editor state, whose selected path
 * ties the asset list, the inspector and newly created assets together. Saving leaves a status
 * text that the menu bar shows until the next save replaces it.
 */
#include "apps/level-editor/LevelEditor.h"

#include <SDL2/SDL_scancode.h>
#include <imgui.h>

#include <filesystem>

#include "apps/level-editor/ContainerView.h"
#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/EditorDataView.h"
#include "apps/level-editor/KeyChord.h"
#include "apps/level-editor/ModuleView.h"
#include "apps/level-editor/PatternView.h"
#include "apps/level-editor/TemplateView.h"
#include "apps/level-editor/WidgetProbe.h"

namespace Editor {
namespace {

// Panels are placed anew each frame, so the user can't move or resize them and ImGui stores no
// settings for them.
constexpr ImGuiWindowFlags PanelFlags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;

// The flags after the scancode are ctrl, shift and alt, in that order.
const KeyChord UndoKey{SDL_SCANCODE_Z, true, false, false};
const KeyChord RedoKey{SDL_SCANCODE_Y, true, false, false};
const KeyChord RedoKeyShift{SDL_SCANCODE_Z, true, true, false};
const KeyChord SaveKey{SDL_SCANCODE_S, true, false, false};

// Applies to the next window begun, so it must come right before that panel's Begin.
void PlacePanel(float x, float y, float w, float h) {
  ImGui::SetNextWindowPos(ImVec2(x, y));
  ImGui::SetNextWindowSize(ImVec2(w, h));
}

}  // namespace

LevelEditor::LevelEditor(ContentProject& project, LogPanel& log, std::filesystem::path previewDataDir)
    : _project(project), _log(log), _generator(project), _preview(project, std::move(previewDataDir)) {
  // The inspector asks the views in turn and the first that handles an asset draws it, so a view
  // for a more general type would have to come after the specific ones.
  _inspector.AddView(std::make_unique<TemplateView>());
  _inspector.AddView(std::make_unique<ModuleView>());
  _inspector.AddView(std::make_unique<PatternView>());
  _inspector.AddView(std::make_unique<ContainerView>());
  _inspector.AddView(std::make_unique<EditorDataView>());
}

LevelEditor::~LevelEditor() = default;

// New assets go beside the selected one: "Levels/Easy/a.asset" gives "Levels/Easy". A selected
// path without a folder gives an empty string, not the default folder.
std::string LevelEditor::NewAssetFolder() const {
  if (!_state.selectedPath.empty()) {
    return std::filesystem::path(_state.selectedPath).parent_path().generic_string();
  }
  return _state.defaultFolder;
}

void LevelEditor::Save() {
  std::string error;
  // Read before saving, since the status tells how many assets were unsaved going in.
  const std::size_t count = _project.dirtyCount();
  if (_project.SaveAll(&error)) {
    _status = count == 0 ? "Nothing to save" : "Saved " + std::to_string(count) + " asset(s)";
  } else {
    _status = "Saving failed: " + error;
  }
}

void LevelEditor::HandleShortcuts() {
  // A text field keeps its own undo while it is typed in.
  if (ImGui::GetIO().WantTextInput) {
    return;
  }
  if (UndoKey.Pressed()) {
    _project.Undo();
  } else if (RedoKey.Pressed() || RedoKeyShift.Pressed()) {
    _project.Redo();
  } else if (SaveKey.Pressed()) {
    // Unlike the menu item, which is disabled when nothing has changed, the shortcut still runs
    // and reports "Nothing to save".
    Save();
  }
}

void LevelEditor::DrawMenuBar() {
  if (!ImGui::BeginMainMenuBar()) {
    return;
  }
  if (ImGui::BeginMenu("File")) {
    if (ImGui::MenuItem("Save All", "Ctrl+S", false, _project.anyDirty())) {
      Save();
    }
    Probe("Save All");
    if (ImGui::MenuItem("Rescan Content Folder")) {
      _project.Scan();
    }
    Probe("Rescan Content Folder");
    ImGui::Separator();
    if (ImGui::MenuItem("Quit")) {
      RequestQuit();
    }
    Probe("Quit");
    ImGui::EndMenu();
  }
  Probe("File");
  if (ImGui::BeginMenu("Edit")) {
    const std::string undo = "Undo " + _project.history().undoLabel();
    // The label names the step that would be undone; the shortcut text is display only, the key
    // itself is handled in HandleShortcuts.
    if (ImGui::MenuItem(undo.c_str(), "Ctrl+Z", false, _project.history().canUndo())) {
      _project.Undo();
    }
    Probe("Undo");
    const std::string redo = "Redo " + _project.history().redoLabel();
    if (ImGui::MenuItem(redo.c_str(), "Ctrl+Y", false, _project.history().canRedo())) {
      _project.Redo();
    }
    Probe("Redo");
    ImGui::EndMenu();
  }
  Probe("Edit");
  if (ImGui::BeginMenu("Assets")) {
    if (ImGui::BeginMenu("Create")) {
      const std::string created = _create.Draw(_project, NewAssetFolder());
      // An empty path means that nothing was created in this frame, so the selection stays as it
      // is.
      if (!created.empty()) {
        _state.selectedPath = created;
      }
      ImGui::EndMenu();
    }
    Probe("Create");
    ImGui::EndMenu();
  }
  Probe("Assets");
  if (_project.anyDirty()) {
    ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.3f, 1.0f), "* %zu unsaved", _project.dirtyCount());
    Probe("Unsaved marker");
  }
  if (_project.errorCount() > 0) {
    ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%zu file(s) failed to load", _project.errorCount());
  }
  if (!_status.empty()) {
    ImGui::TextDisabled("%s", _status.c_str());
  }
  ImGui::EndMainMenuBar();
}

void LevelEditor::Draw() {
  // Runs before anything is drawn, so the panels of this frame already show the result of an undo
  // or redo.
  HandleShortcuts();
  DrawMenuBar();
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // The main menu bar is one frame height tall; the panels start right below it.
  const float top = ImGui::GetFrameHeight();
  const float left = 300.0f;
  // The side column and the log shrink with small windows: at 1280 x 720 the column is 384 wide
  // and the log 158.4 high, which leaves 1280 - 300 - 384 = 596 for the inspector.
  const float right = std::min(480.0f, display.x * 0.3f);
  const float logHeight = std::min(180.0f, display.y * 0.22f);
  const float middle = display.x - left - right;
  const float body = display.y - top - logHeight;

  PlacePanel(0.0f, top, left, body);
  if (ImGui::Begin("Assets", nullptr, PanelFlags)) {
    _assets.Draw(_project, _state.selectedPath);
  }
  // ImGui needs End even when Begin returned false, whereas EndMenu is called only for a menu that
  // is open.
  ImGui::End();

  PlacePanel(left, top, middle, body);
  if (ImGui::Begin("Inspector", nullptr, PanelFlags | ImGuiWindowFlags_HorizontalScrollbar)) {
    _inspector.Draw(_project, _state);
  }
  ImGui::End();

  // This column runs down to the window's bottom edge; the log lies under the other two only.
  PlacePanel(left + middle, top, right, display.y - top);
  if (ImGui::Begin("Generator and Preview", nullptr, PanelFlags)) {
    if (ImGui::CollapsingHeader("Level Generator", ImGuiTreeNodeFlags_DefaultOpen)) {
      _generator.Draw(_state);
    }
    Probe("Level Generator");
    if (ImGui::CollapsingHeader("Enum Tool")) {
      _enumTool.Draw();
    }
    Probe("Enum Tool");
    if (ImGui::CollapsingHeader("Preview", ImGuiTreeNodeFlags_DefaultOpen)) {
      _preview.Draw(_state);
    }
  }
  ImGui::End();

  PlacePanel(0.0f, top + body, left + middle, logHeight);
  if (ImGui::Begin("Log", nullptr, PanelFlags)) {
    _log.Draw();
  }
  ImGui::End();

  _quit.Draw(_project);
  // A drag or a typed name is one undo step: it closes when the widget is let go.
  if (!ImGui::IsAnyItemActive()) {
    // Comes after the panels, so an edit made in the frame its widget is released still belongs to
    // the gesture.
    _project.EndGesture();
  }
}

}  // namespace Editor
