/*
 * Opens a content folder and finds the level generator in one of its scenes or templates. The
 * constructor reads the project settings first, because the asset database is built with their
 * layers and the scene loader works on that database. A lookup then prepares a scene or loads a
 * template, and searches its object tree from the root down.
 */
#include "apps/teleport-tool/ToolContent.h"

#include "engine/assets/ContentFile.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/ObjectTemplate.h"
#include "game/LevelGenerator/LevelGenerator.h"

namespace Tool {
namespace {

// The object itself is tested before its children, and the first match ends the search; null means
// the whole subtree has none.
Ostwick::LevelGenerator::LevelGenerator* FindIn(const Engine::SceneObject& object) {
  if (auto* generator = object.GetComponent<Ostwick::LevelGenerator::LevelGenerator>()) {
    return generator;
  }
  for (Engine::SceneNode* child : object.node().children()) {
    if (auto* generator = FindIn(child->sceneObject())) {
      return generator;
    }
  }
  return nullptr;
}

}  // namespace

ToolContent::ToolContent(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {
  // With an error code, a failed check counts as no file instead of throwing, and the default
  // settings stay in place.
  std::error_code ec;
  if (std::filesystem::exists(_root / "project.json", ec)) {
    _settings = Engine::ProjectSettings::Load(Engine::ContentFile(_root, "project.json"), "project.json");
  }
  _assets = std::make_unique<Engine::AssetDatabase>(_root, _settings.layers);
  _loader = std::make_unique<Engine::SceneLoader>(*_assets);
}

ToolContent::~ToolContent() = default;

Ostwick::LevelGenerator::LevelGenerator& ToolContent::FindGenerator(const std::string& contentPath) {
  const std::string path = _assets->Normalise(contentPath, nullptr);
  const Engine::Json json = Engine::ReadJsonFile(Engine::ContentFile(_root, path), path);
  const Engine::SceneObject* root = nullptr;
  if (json.is_object() && json.contains("objects")) {
    // Kept in a member because the returned reference points into this scene, which must outlive
    // the call.
    _scene = _loader->Prepare(path);
    root = &_scene->root();
  } else {
    root = &_assets->LoadTemplate(path).root();
  }
  if (auto* generator = FindIn(*root)) {
    return *generator;
  }
  throw Engine::Error(path + " holds no LevelGenerator component");
}

}  // namespace Tool
