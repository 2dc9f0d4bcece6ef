#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "apps/level-editor/AssetEditorPanel.h"
#include "apps/level-editor/AssetListPanel.h"
#include "apps/level-editor/CreateMenu.h"
#include "apps/level-editor/EditorState.h"
#include "apps/level-editor/EnumToolPanel.h"
#include "apps/level-editor/GeneratorPanel.h"
#include "apps/level-editor/LogPanel.h"
#include "apps/level-editor/PreviewPanel.h"
#include "apps/level-editor/QuitDialog.h"

namespace Editor {

class ContentProject;

// The editor's interface, drawn once per ImGui frame: the menu bar, the asset list, the inspector of the selected
// asset, the generator and the preview, and the log; the shortcuts (Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z, Ctrl+S) and the
// question about unsaved changes on quit.
class LevelEditor {
 public:
  // The log panel outlives the editor, so that it holds what the content folder's loading logged.
  LevelEditor(ContentProject& project, LogPanel& log, std::filesystem::path previewDataDir);
  ~LevelEditor();
  LevelEditor(const LevelEditor&) = delete;
  LevelEditor& operator=(const LevelEditor&) = delete;

  void Draw();
  // The window's close button, the File menu or a script: asks first when there are unsaved changes.
  void RequestQuit() { _quit.Request(_project); }
  bool quitConfirmed() const { return _quit.quitConfirmed(); }

  EditorState& state() { return _state; }
  const LogPanel& log() const { return _log; }
  const PreviewPanel& preview() const { return _preview; }
  GeneratorPanel& generator() { return _generator; }

 private:
  void DrawMenuBar();
  void HandleShortcuts();
  void Save();
  std::string NewAssetFolder() const;

  ContentProject& _project;
  EditorState _state;
  AssetListPanel _assets;
  AssetEditorPanel _inspector;
  CreateMenu _create;
  LogPanel& _log;
  QuitDialog _quit;
  GeneratorPanel _generator;
  EnumToolPanel _enumTool;
  PreviewPanel _preview;
  std::string _status;
};

}  // namespace Editor
