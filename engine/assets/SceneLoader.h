#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"

namespace Engine {

class AssetDatabase;
class ObjectTemplate;

// A scene file read and checked to the end (every type, field, reference and template), held outside the running
// scene. Only a prepared scene may replace the running one, so a bad file never leaves a half-built scene behind.
class PreparedScene {
 public:
  PreparedScene(std::string file, std::unique_ptr<ObjectTemplate> staging, AssetDatabase& assets);
  ~PreparedScene();
  PreparedScene(const PreparedScene&) = delete;
  PreparedScene& operator=(const PreparedScene&) = delete;

  const std::string& file() const { return _file; }
  // The scene's top-level objects are the children of this (invisible) root.
  const SceneObject& root() const;
  // Copies the objects into the running scene; meant to run as a Runtime::SceneBuilder.
  void BuildInto(Runtime& runtime) const;

 private:
  std::string _file;
  std::unique_ptr<ObjectTemplate> _staging;
  AssetDatabase& _assets;
};

// Reads scene files: {"objects": [ ...objects as ObjectReader describes them... ]}.
class SceneLoader {
 public:
  explicit SceneLoader(AssetDatabase& assets) : _assets(assets) {}

  // Raise LoadError; nothing changes in the running scene. Templates and assets loaded for a scene that fails are
  // dropped again.
  std::shared_ptr<const PreparedScene> Prepare(std::string_view contentPath);
  std::shared_ptr<const PreparedScene> PrepareFile(const std::filesystem::path& file, const std::string& displayName);

  // A builder for Runtime::LoadSceneNow / RequestSceneLoad that keeps the prepared scene alive until it runs.
  static Runtime::SceneBuilder Builder(std::shared_ptr<const PreparedScene> scene);

  AssetDatabase& assets() const { return _assets; }

 private:
  AssetDatabase& _assets;
};

}  // namespace Engine
