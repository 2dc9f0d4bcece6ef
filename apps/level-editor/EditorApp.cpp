/*
 * Sets up the host, the project and the editor, then runs one loop that polls input, lets a script
 * alter it, draws, renders, saves pictures and presents. A close request or a script's quit only
 * asks the editor to quit; the loop ends once the editor confirms, the frame limit is reached, or
 * a headless script has finished without a limit. Afterwards the script's failure, the logged
 * errors and the preview's counters are copied into the result.
 */
#include "apps/level-editor/EditorApp.h"

#include <imgui.h>
#include <stdlib.h>

#include <chrono>
#include <optional>

#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/EditorHost.h"
#include "apps/level-editor/LevelEditor.h"
#include "apps/level-editor/UiScriptPlayer.h"
#include "apps/level-editor/WidgetProbe.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace Editor {
namespace {

// The preview's stored settings (the level reached) must never touch the player's own: the given folder, or a fresh
// temporary one that goes with the editor.
class PreviewDataFolder {
 public:
  explicit PreviewDataFolder(const std::string& given) {
    if (!given.empty()) {
      _path = given;
      return;
    }
    // mkdtemp replaces the XXXXXX in this buffer, so the string holds the real folder name
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "level-editor-preview-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw Engine::Error("no temporary folder for the preview's stored settings");
    }
    _path = pattern;
    _owned = true;
  }
  ~PreviewDataFolder() {
    // Only a folder made here is deleted; one given by the caller stays. The error_code overload
    // keeps the destructor from throwing.
    if (_owned) {
      std::error_code ec;
      std::filesystem::remove_all(_path, ec);
    }
  }
  PreviewDataFolder(const PreviewDataFolder&) = delete;
  PreviewDataFolder& operator=(const PreviewDataFolder&) = delete;
  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
  bool _owned = false;
};

}  // namespace

EditorRunResult EditorApp::Run() {
  const std::filesystem::path content = Engine::FrameLoop::FindContentRoot(_options.contentDir);
  std::optional<UiScriptPlayer> player;
  if (!_options.script.empty()) {
    player.emplace(UiScript::Load(_options.script));
  }
  EditorHost::Options hostOptions;
  hostOptions.headless = _options.headless;
  hostOptions.width = _options.width;
  hostOptions.height = _options.height;
  hostOptions.font = content / "fonts" / "DejaVuSans.ttf";
  std::string error;
  std::unique_ptr<EditorHost> host = EditorHost::Create(hostOptions, &error);
  if (host == nullptr) {
    throw Engine::Error("no picture to draw into: " + error);
  }
  // The probe attaches to the current ImGui context, which exists only once the host has been
  // created.
  WidgetProbe probe;
  probe.AttachToCurrentContext();

  EditorRunResult result;
  // Locals are destroyed in reverse order, so the editor goes first, then the project, the
  // temporary folder, and last the host with its GL context.
  const PreviewDataFolder previewData(_options.dataDir);
  LogPanel log;
  ContentProject project(content);
  LevelEditor editor(project, log, previewData.path());
  auto previous = std::chrono::steady_clock::now();
  for (;; ++result.frames) {
    if (_options.frames && result.frames >= *_options.frames) {
      break;
    }
    const auto now = std::chrono::steady_clock::now();
    // Headless frames advance by a fixed 1/60 s, so a script's timing does not depend on the
    // machine's speed.
    const float delta = host->headless() ? 1.0f / 60.0f : std::chrono::duration<float>(now - previous).count();
    previous = now;
    const bool closeRequested = host->PollEvents(delta);
    UiScriptPlayer::Requests requests;
    if (player) {
      requests = player->Feed(ImGui::GetIO(), probe);
    }
    host->StartFrame();
    probe.BeginFrame();
    if (closeRequested || requests.quit) {
      editor.RequestQuit();
    }
    editor.Draw();
    host->Render();
    // Pictures are taken between Render and Present, because the back buffer's content is
    // undefined after a swap.
    if (!requests.screenshot.empty() && !host->SaveScreenshot(requests.screenshot, &error)) {
      Engine::Log::Error("{}", error);
    }
    // With a limit of 3, result.frames is 0, 1 and 2 while drawing, so 2 + 1 >= 3 marks the third
    // frame as the last.
    const bool last = editor.quitConfirmed() || (player && player->finished() && !_options.frames) ||
                      (_options.frames && result.frames + 1 >= *_options.frames);
    if (last && !_options.screenshot.empty() && !host->SaveScreenshot(_options.screenshot, &error)) {
      Engine::Log::Error("{}", error);
    }
    host->SetTitle(project.anyDirty() ? hostOptions.title + " - unsaved changes" : hostOptions.title);
    host->Present();
    if (editor.quitConfirmed()) {
      result.quit = true;
      // A break skips the loop's own increment, so the frame just drawn is counted here.
      ++result.frames;
      break;
    }
    if (player && player->finished() && !_options.frames && host->headless()) {
      ++result.frames;
      break;
    }
  }
  if (player && player->failed()) {
    result.scriptFailed = true;
    result.failure = player->failure();
  }
  result.errorsLogged = log.errorCount();
  result.previewFrames = editor.preview().frames();
  result.previewErrors = editor.preview().errors();
  result.previewScene = editor.preview().sceneIndex();
  return result;
}

}  // namespace Editor
