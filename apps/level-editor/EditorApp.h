#pragma once
#include <cstdint>
#include <string>

#include "apps/level-editor/EditorOptions.h"

namespace Editor {

// What a run of the editor came to, for main's exit code and for tests.
struct EditorRunResult {
  int frames = 0;
  bool scriptFailed = false;
  std::string failure;  // the script's failing step, or why the editor could not start
  std::size_t errorsLogged = 0;
  bool quit = false;
  // The preview's play at the end of the run.
  std::uint64_t previewFrames = 0;
  std::uint64_t previewErrors = 0;
  int previewScene = -1;
};

// The editor's frame loop: the content folder, the window (or the headless picture), the interface, and the UI
// script when one is given.
class EditorApp {
 public:
  explicit EditorApp(EditorOptions options) : _options(std::move(options)) {}
  // Raises Engine::UsageError for options that do not fit (no content folder), Engine::Error when there is no
  // picture to draw into; a file that fails to load does not stop it.
  EditorRunResult Run();

 private:
  EditorOptions _options;
};

}  // namespace Editor
