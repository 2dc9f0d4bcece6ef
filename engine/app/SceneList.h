#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetDatabase;
class PreparedScene;
class Runtime;
class SceneLoader;

// Told of every scene load request and every switch (the trace listens).
class ISceneListListener {
 public:
  virtual ~ISceneListListener() = default;
  virtual void SceneLoadRequested(int buildIndex, const std::string& path) = 0;
  virtual void SceneSwitched(int buildIndex, const std::string& path) = 0;
};

// The build's scenes in build order (content/scenes.json: {"scenes": ["scenes/Level1.json", ...]}) and the loading of
// one in place of the running scene. A load asked for during a frame happens after that frame: the old scene's
// objects are destroyed (their OnDestroy runs), then the new scene's objects are created. The scene file is read and
// checked when the load is asked for, so a bad file leaves the running scene in place.
class SceneList {
 public:
  // `listFile`: the content path of the list the scenes come from, named in the errors of its entries.
  SceneList(Runtime& runtime, SceneLoader& loader, std::vector<std::string> scenes,
            std::string listFile = "scenes.json");
  ~SceneList();
  SceneList(const SceneList&) = delete;
  SceneList& operator=(const SceneList&) = delete;

  // The runtime owns its scene list (Runtime::services().Emplace<SceneList>), so that the list outlives the scene's
  // teardown; none when the runtime has none.
  static SceneList* Of(const Runtime& runtime);
  // None for none: SceneList::Of(Runtime::Running()) from class-level code.
  static SceneList* Of(const Runtime* runtime) { return runtime != nullptr ? Of(*runtime) : nullptr; }
  // Reads and checks the list file: every entry must name a scene file that exists. Raises LoadError.
  static std::vector<std::string> ReadList(const AssetDatabase& assets, std::string_view contentPath = "scenes.json");

  int sceneCount() const { return static_cast<int>(_scenes.size()); }
  // Raises Error outside 0..sceneCount-1.
  const std::string& scenePath(int buildIndex) const;
  // The build index of the running scene; -1 before the first load and for a scene from outside the list.
  int activeSceneIndex() const { return _activeIndex; }
  const std::string& activeScenePath() const { return _activePath; }

  // Asks for scene `buildIndex` after the current frame. Raises Error outside the list. A scene file that cannot be
  // loaded is reported in the log and false is returned; the running scene stays.
  bool LoadScene(int buildIndex);
  // Replaces the running scene at once (outside a frame: the start of a run). Raise LoadError.
  void LoadSceneNow(int buildIndex);
  void LoadSceneFileNow(const std::filesystem::path& file, const std::string& displayName);
  // Asks for the running scene again after the current frame: by its build index, or from its file when it came
  // from outside the list. False (and logged) when it cannot be read again or nothing was loaded yet.
  bool ReloadActiveScene();

  void SetListener(ISceneListListener* listener) { _listener = listener; }

 private:
  void CheckIndex(int buildIndex) const;
  // Raises LoadError naming the list entry as well as the file.
  std::shared_ptr<const PreparedScene> Prepare(int buildIndex);
  std::function<void(Runtime&)> Switch(int buildIndex, std::shared_ptr<const PreparedScene> scene,
                                       std::filesystem::path file = {});

  Runtime& _runtime;
  SceneLoader& _loader;
  std::vector<std::string> _scenes;
  std::string _listFile;
  int _activeIndex = -1;
  std::string _activePath;
  // The running scene's file when it is not in the list.
  std::filesystem::path _activeFile;
  ISceneListListener* _listener = nullptr;
};

}  // namespace Engine
