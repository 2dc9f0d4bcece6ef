/*
 * Runs a game from its options to a report. Run finds the content folder, loads settings and
 * script, builds a runtime with its services, physics and first scene, and then repeats one fixed
 * order per frame: input, tick, present. Objects are declared so that the runtime is destroyed
 * before the settings, assets and loader it uses. Bad options surface as UsageError, while errors
 * logged along the way are counted and returned in the report.
 */
#include "engine/app/FrameLoop.h"

#include <memory>
#include <optional>

#include "engine/app/Audio.h"
#include "engine/app/IFramePresenter.h"
#include "engine/app/InputScript.h"
#include "engine/app/ProjectPhysics.h"
#include "engine/app/SceneList.h"
#include "engine/app/StateDump.h"
#include "engine/app/StoredSettings.h"
#include "engine/app/Trace.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentFile.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

// Looks for content/scenes.json in the folder and then in each parent: from /a/b it tries
// /a/b/content, /a/content and /content.
std::optional<std::filesystem::path> SearchUp(std::filesystem::path from) {
  std::error_code ec;
  for (; !from.empty(); from = from.parent_path()) {
    const std::filesystem::path candidate = from / "content";
    if (std::filesystem::is_regular_file(candidate / "scenes.json", ec)) {
      return candidate;
    }
    // The root is its own parent, so the loop would not end there by itself.
    if (from == from.parent_path()) {
      break;
    }
  }
  return std::nullopt;
}

LayerBits TracedLayers(const std::vector<std::string>& names, const LayerNames& layers) {
  LayerBits bits;
  for (const std::string& name : names) {
    const auto layer = layers.Find(name);
    if (!layer) {
      // A misspelt layer stops the run with the list of valid names, rather than giving a trace
      // that silently lacks it.
      throw UsageError("--trace-layers: there is no layer '" + name + "' (layers: " + layers.List() + ")");
    }
    bits = bits.With(*layer);
  }
  return bits;
}

// Counts the error lines of the log for as long as it lives.
class ErrorCounter {
 public:
  // The sink holds this object's address, so the counter cannot be copied and takes the sink out
  // again when it dies.
  ErrorCounter()
      : _token(Log::AddSink([this](LogLevel level, std::string_view) { _count += level == LogLevel::Error ? 1 : 0; })) {
  }
  ~ErrorCounter() { Log::RemoveSink(_token); }
  ErrorCounter(const ErrorCounter&) = delete;
  ErrorCounter& operator=(const ErrorCounter&) = delete;
  std::uint64_t count() const { return _count; }

 private:
  std::uint64_t _count = 0;
  int _token;
};

}  // namespace

// The order is the folder given, the executable's parents, the install folder if one was compiled
// in, and the working directory's parents. A folder that was given is final: it must exist, and
// the search is not tried in its place.
std::filesystem::path FrameLoop::FindContentRoot(const std::string& given) {
  std::error_code ec;
  if (!given.empty()) {
    if (!std::filesystem::is_directory(given, ec)) {
      throw UsageError("--content " + given + ": no such folder");
    }
    return given;
  }
  // On Linux this link names the running executable, which makes the search independent of the
  // directory it was started from.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    if (auto found = SearchUp(exe.parent_path())) {
      return *found;
    }
#ifdef OST_INSTALL_CONTENT_DIR
    // An installed executable lives in <prefix>/bin and its content in <prefix>/share/...
    const std::filesystem::path installed = exe.parent_path().parent_path() / OST_INSTALL_CONTENT_DIR;
    if (std::filesystem::is_regular_file(installed / "scenes.json", ec)) {
      return installed;
    }
#endif
  }
  if (auto found = SearchUp(std::filesystem::current_path(ec))) {
    return *found;
  }
  throw UsageError("no content folder (one holding scenes.json) was found; give it with --content DIR");
}

RunReport FrameLoop::Run() {
  // Every error of the run counts, also those logged before the runtime exists (stored settings that cannot be read)
  // and outside its behaviours (a screenshot that cannot be written).
  ErrorCounter errors;
  const std::filesystem::path content = FindContentRoot(_options.contentDir);
  std::error_code ec;
  ProjectSettings project;
  // The file is optional; without it the project keeps its default settings.
  if (std::filesystem::exists(content / "project.json", ec)) {
    project = ProjectSettings::Load(ContentFile(content, "project.json"), "project.json");
  }
  // Checked even when no trace is written, so a wrong layer name is reported either way.
  const LayerBits traced = TracedLayers(_options.traceLayers, project.layers);

  std::optional<InputScript> script;
  if (!_options.script.empty()) {
    script = InputScript::Load(_options.script, _options.script);
  }

  std::int64_t frame = 0;
  std::unique_ptr<Trace> trace;
  if (!_options.trace.empty()) {
    trace = std::make_unique<Trace>(_options.trace, frame);
    trace->SetTracedLayers(traced, project.layers);
  }

  if (_options.dataDir.empty() && _dataFolderName.empty()) {
    throw UsageError("no folder for the stored settings; give one with --data-dir DIR");
  }
  StoredSettings settings(_options.dataDir.empty() ? StoredSettings::DefaultFolder(_dataFolderName)
                                                   : std::filesystem::path(_options.dataDir));
  AssetDatabase assets(content, project.layers);
  SceneLoader loader(assets);
  const std::vector<std::string> sceneFiles = SceneList::ReadList(assets);

  RunReport report;
  {
    // This inner scope ends the runtime's life before the trace is closed and the errors are
    // counted.
    Runtime runtime;
    runtime.random().Seed(_options.seed);
    runtime.services().Provide(settings);
    // The runtime owns its scene list, which so outlives the scene's teardown that may still ask for it.
    SceneList* scenes = &runtime.services().Emplace<SceneList>(runtime, loader, sceneFiles);
    Input& input = Input::Of(runtime);
    // The UI lays out on the picture's size and keeps the fingers that press its buttons away from the game, with or
    // without a window.
    UiSystem::Of(runtime);
    // The command line wins over the script, and the script over the default.
    const int frames = _options.frames
                           ? *_options.frames
                           : (script && script->frames() ? *script->frames() : RunnerOptions::DefaultFrames);
    Screen::Of(runtime).SetSize(_options.width, _options.height);
    if (_presenter != nullptr) {
      _presenter->BeginRun(runtime, frames);  // a display keeps the screen at its picture's size
    }
    // Declared after the runtime, the physics world is destroyed before it.
    PhysicsWorld physics(runtime, ToPhysicsSettings(project));
    // Without a trace these pointers are null, meaning nobody listens.
    scenes->SetListener(trace.get());
    physics.SetPairObserver(trace.get());
    Clock& clock = runtime.clock();
    clock.SetFixedDeltaTime(project.fixedDeltaTime);
    clock.SetMaximumDeltaTime(project.maximumDeltaTime);
    clock.SetTargetFrameRate(project.targetFrameRate);
    if (_setup) {
      const Runtime::Entered entered(runtime);  // class-level game state set up here is the runtime's
      _setup(runtime, project);
    }

    // After the set-up, which may lend its own. Only a window is heard: a headless run opens no device.
    Audio& audio = Audio::Of(runtime);
    // Set before the device is opened, so a muted run is silent from the first callback.
    audio.SetMuted(_options.mute);
    if (_presenter != nullptr && _presenter->interactive()) {
      std::string error;
      if (!audio.OpenDevice(&error)) {
        Log::Info("no sound: {}", error);
      }
    }

    if (!_options.sceneFile.empty()) {
      scenes->LoadSceneFileNow(_options.sceneFile, _options.sceneFile);
    } else {
      const int index = _options.sceneIndex.value_or(0);
      // Checked here because the number of scenes is known only once the list has been read.
      if (index >= scenes->sceneCount()) {
        throw UsageError("--scene " + std::to_string(index) + ": the scene list has " +
                         std::to_string(scenes->sceneCount()) + " scenes");
      }
      scenes->LoadSceneNow(index);
    }

    const bool interactive = _presenter != nullptr && _presenter->interactive();
    // A window without a frame count on the command line runs until it is asked to quit, even if
    // the script names a length. Otherwise the loop ends after the chosen number of frames.
    for (frame = 0; frame < frames || (interactive && !_options.frames); ++frame) {
      input.BeginFrame();
      // Scripted input, the input source and the window's events all come after BeginFrame and
      // before Tick, so the game sees them in the same frame.
      if (script) {
        script->Apply(static_cast<int>(frame), input);
      }
      if (_inputSource) {
        _inputSource(runtime, input, frame);
      }
      if (_presenter != nullptr) {
        _presenter->BeforeFrame(runtime, frame);
      }
      runtime.Tick(_presenter != nullptr ? _presenter->FrameTime(_options.frameTime) : _options.frameTime);
      if (_presenter != nullptr) {
        _presenter->Present(runtime, frame);
      }
      // Looked at only after the tick and the picture, so the frame in which quitting was asked
      // for is completed.
      if (input.quitRequested()) {
        report.quit = true;
        // The break skips the loop's own increment; this keeps the number equal to the frames
        // done.
        ++frame;
        break;
      }
    }

    const Runtime::Stats& stats = runtime.stats();
    report.frames = static_cast<std::int64_t>(stats.frames);
    report.fixedSteps = stats.fixedSteps;
    report.routinesResumed = stats.routinesResumed;
    if (_presenter != nullptr) {
      report.unfinished = _presenter->Unfinished();
    }
    report.activeScene = scenes->activeSceneIndex();
    report.scene = scenes->activeScenePath();
    // The dump reads the live runtime and scene list, so it has to be written inside this scope.
    if (!_options.dump.empty()) {
      WriteStateDump(_options.dump,
                     BuildStateDump({runtime, assets.types(), project.layers, &assets, &settings, scenes}));
    }
    // Detached before the scope closes, so that tearing down the scene and physics does not report
    // to the trace.
    scenes->SetListener(nullptr);
    physics.SetPairObserver(nullptr);
  }
  if (trace) {
    trace->Close();
  }
  // Read last, so errors logged during teardown or while closing the trace are included.
  report.errors = errors.count();
  return report;
}

}  // namespace Engine
