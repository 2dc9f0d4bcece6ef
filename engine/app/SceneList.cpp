/*
 * Checks the list of scene files and swaps the running scene for another. Each load tells the
 * listener first, then prepares the scene, then hands the runtime a closure from Switch that
 * records the new scene as active and builds it. Preparing comes before the runtime is involved,
 * so a file that fails there changes neither the active scene nor the runtime. The deferred loads
 * turn such a failure into a log line and false, while the immediate ones let it reach the caller.
 */
#include "engine/app/SceneList.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
SceneList::SceneList(Runtime& runtime, SceneLoader& loader, std::vector<std::string> scenes, std::string listFile)
    : _runtime(runtime), _loader(loader), _scenes(std::move(scenes)), _listFile(std::move(listFile)) {}

SceneList::~SceneList() = default;

SceneList* SceneList::Of(const Runtime& runtime) {
  return runtime.FindService<SceneList>();
}

// The position in the returned vector is the build index, so order and duplicates are kept: of two
// entries, the second is scene 1.
std::vector<std::string> SceneList::ReadList(const AssetDatabase& assets, std::string_view contentPath) {
  const std::string file = assets.Normalise(contentPath, nullptr);
  const Json json = ReadJsonFile(assets.FileOf(file), file);
  ReadContext context(file, assets.layers());
  // The lines below rely on Expected and Fail not returning: json.at("scenes") needs an object
  // that has the key.
  if (!json.is_object() || !json.contains("scenes")) {
    context.Expected("a scene list {\"scenes\": [\"scenes/Level1.json\", ...]}", json);
  }
  for (const auto& [key, value] : json.items()) {
    if (key != "scenes") {
      auto scope = context.At(key);
      context.Fail("unknown key '" + key + "' of the scene list (its keys: scenes)");
    }
  }
  auto scope = context.At("scenes");
  const Json& list = json.at("scenes");
  if (!list.is_array()) {
    context.Expected("a list of scene file paths", list);
  }
  std::vector<std::string> scenes;
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto item = context.At(i);
    if (!list[i].is_string()) {
      context.Expected("the path of a scene file", list[i]);
    }
    std::string path = assets.Normalise(list[i].get<std::string>(), &context);
    std::filesystem::path real;
    // An error from FileOf is raised again through the context, so that it points at the list
    // entry naming the path.
    try {
      real = assets.FileOf(path);
    } catch (const LoadError& e) {
      context.Fail("the scene file '" + path + "': " + e.message());
    }
    // With an error_code the test gives false instead of throwing, so a path whose status cannot
    // be read is reported like a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(real, ec)) {
      context.Fail("the scene file '" + path + "' does not exist");
    }
    scenes.push_back(std::move(path));
  }
  return scenes;
}

// With three scenes, 0 to 2 pass and 3 throws. The -1 used for a scene from outside the list is
// refused too, which keeps the cast to size_t in scenePath from wrapping.
void SceneList::CheckIndex(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    throw Error("Scene " + std::to_string(buildIndex) + " is not in the scene list of " + std::to_string(sceneCount()) +
                " scenes");
  }
}

const std::string& SceneList::scenePath(int buildIndex) const {
  CheckIndex(buildIndex);
  return _scenes[static_cast<std::size_t>(buildIndex)];
}

// The closure may run after the caller has returned, so it owns the prepared scene and the path.
// It holds the list by pointer, so the list must still exist when it runs.
std::function<void(Runtime&)> SceneList::Switch(int buildIndex, std::shared_ptr<const PreparedScene> scene,
                                                std::filesystem::path file) {
  return [this, buildIndex, scene = std::move(scene), file = std::move(file)](Runtime& runtime) {
    // Set before the build, so that code asking for the active scene while it is being built gets
    // the new one. For a listed scene `file` is empty, which clears the file of an earlier scene
    // from outside the list.
    _activeIndex = buildIndex;
    _activePath = scene->file();
    _activeFile = file;
    if (_listener != nullptr) {
      _listener->SceneSwitched(buildIndex, _activePath);
    }
    scene->BuildInto(runtime);
  };
}

bool SceneList::LoadScene(int buildIndex) {
  // Stays outside the try: an index outside the list throws, while a file that cannot be prepared
  // gives false.
  const std::string& path = scenePath(buildIndex);
  if (_listener != nullptr) {
    _listener->SceneLoadRequested(buildIndex, path);
  }
  std::shared_ptr<const PreparedScene> scene;
  try {
    scene = Prepare(buildIndex);
  } catch (const std::exception& e) {
    Log::Error("Scene {} could not be loaded: {}", buildIndex, e.what());
    return false;
  }
  _runtime.RequestSceneLoad(Switch(buildIndex, std::move(scene)));
  return true;
}

void SceneList::LoadSceneNow(int buildIndex) {
  const std::string& path = scenePath(buildIndex);
  if (_listener != nullptr) {
    _listener->SceneLoadRequested(buildIndex, path);
  }
  _runtime.LoadSceneNow(Switch(buildIndex, Prepare(buildIndex)));
}

std::shared_ptr<const PreparedScene> SceneList::Prepare(int buildIndex) {
  try {
    return _loader.Prepare(scenePath(buildIndex));
  } catch (const LoadError& e) {
    // An entry that is no scene (a template, the project settings) is the list's fault as much as the file's.
    throw LoadError(e.file(), e.jsonPath(),
                    e.message() + " (scene " + std::to_string(buildIndex) + " of the scene list " + _listFile +
                        " at /scenes/" + std::to_string(buildIndex) + ")");
  }
}

void SceneList::LoadSceneFileNow(const std::filesystem::path& file, const std::string& displayName) {
  if (_listener != nullptr) {
    _listener->SceneLoadRequested(-1, displayName);
  }
  _runtime.LoadSceneNow(Switch(-1, _loader.PrepareFile(file, displayName), file));
}

bool SceneList::ReloadActiveScene() {
  if (_activeIndex >= 0) {
    return LoadScene(_activeIndex);
  }
  // Index -1 without a file means that no scene has been switched to yet.
  if (_activeFile.empty()) {
    Log::Error("No scene is running to be loaded again");
    return false;
  }
  if (_listener != nullptr) {
    _listener->SceneLoadRequested(-1, _activePath);
  }
  std::shared_ptr<const PreparedScene> scene;
  try {
    scene = _loader.PrepareFile(_activeFile, _activePath);
  } catch (const std::exception& e) {
    Log::Error("Scene {} could not be loaded again: {}", _activePath, e.what());
    return false;
  }
  // The file is passed on again; without it the switch would empty _activeFile and the next reload
  // would find nothing to load.
  _runtime.RequestSceneLoad(Switch(-1, std::move(scene), _activeFile));
  return true;
}

}  // namespace Engine
