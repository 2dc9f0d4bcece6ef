#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"

namespace Ostwick::LevelGenerator {
class LevelGenerator;
}

namespace Tool {

// The content folder the tool works on: its project settings, its assets and the scene or template that holds the
// level generator.
class ToolContent {
 public:
  // Raises Engine::Error (a LoadError for a bad project.json).
  explicit ToolContent(std::filesystem::path contentRoot);
  ~ToolContent();
  ToolContent(const ToolContent&) = delete;
  ToolContent& operator=(const ToolContent&) = delete;

  const std::filesystem::path& root() const { return _root; }
  Engine::AssetDatabase& assets() { return *_assets; }
  const Engine::LayerNames& layers() const { return _settings.layers; }

  // The first LevelGenerator (depth first) of a scene file or an object template, by content path. Raises
  // Engine::LoadError for a bad file and Engine::Error when it holds no generator.
  Ostwick::LevelGenerator::LevelGenerator& FindGenerator(const std::string& contentPath);

 private:
  std::filesystem::path _root;
  Engine::ProjectSettings _settings;
  std::unique_ptr<Engine::AssetDatabase> _assets;
  std::unique_ptr<Engine::SceneLoader> _loader;
  std::shared_ptr<const Engine::PreparedScene> _scene;
};

}  // namespace Tool
