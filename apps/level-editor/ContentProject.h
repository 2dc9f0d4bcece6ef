#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "apps/level-editor/CommandStack.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LayerNames.h"
#include "engine/assets/ProjectSettings.h"

namespace Engine {
class Component;
class SceneObject;
class TypeRegistry;
}  // namespace Engine

namespace Editor {

// The content folder as the editor sees it: every data asset file in it, loaded once through the engine's asset
// database (so the editor edits the very objects the game would read), the files that failed to load with their
// errors, the undo history and which assets have unsaved changes.
class ContentProject {
 public:
  struct AssetFile {
    std::string path;  // content path, "levels/Template.json"
    std::string type;  // the type the file names
    Engine::DataAsset* asset = nullptr;
    // A file that failed to load: where and why (the asset is none then).
    std::string errorField;
    std::string errorMessage;
    std::string error;     // both in one line, as the log shows it
    bool removed = false;  // created in this session and taken back by undo
    // A component edited inside a template or scene file (the level generator), instead of an asset: where its
    // entry sits in the file (a JSON pointer) and the object its references are written from.
    Engine::Component* component = nullptr;
    std::string componentPointer;
    const Engine::SceneObject* componentScope = nullptr;

    bool loaded() const { return (asset != nullptr || component != nullptr) && !removed; }
  };

  explicit ContentProject(std::filesystem::path contentRoot);
  ContentProject(std::filesystem::path contentRoot, const Engine::TypeRegistry& types);
  ~ContentProject();

  const std::filesystem::path& root() const { return _root; }
  Engine::AssetDatabase& database() { return *_database; }
  const Engine::ProjectSettings& settings() const { return _settings; }
  const Engine::LayerNames& layers() const { return _settings.layers; }

  // Lists the folder again: new files are loaded, files that failed are tried once more (after a fix on disk).
  void Scan();
  const std::vector<AssetFile>& files() const { return _files; }
  // The object template files of the folder (segments are chosen from them), by content path.
  const std::vector<std::string>& templates() const { return _templates; }
  const AssetFile* FileOf(const Engine::Object& assetOrComponent) const;
  const AssetFile* FileAt(std::string_view path) const;
  template <class T>
  std::vector<T*> AssetsOf() const;
  std::size_t errorCount() const;

  // Edits `component` of the template or scene file `path` in place: its fields are undone and saved as an asset's
  // are; the rest of the file stays as written. `pointer` is the JSON pointer of the component's entry in the file,
  // `scope` the object its references are written from (the template's root).
  void TrackComponent(const std::string& path, Engine::Component& component, std::string pointer,
                      const Engine::SceneObject& scope);

  // An edit of an asset (or a tracked component) made by `change`. The changes made while one widget is held (a
  // drag, a typed name) and all changes until EndGesture become one undo step named `label`.
  void Change(Engine::Object& assetOrComponent, std::string_view label, const std::function<void()>& change);
  // Closes the open undo step; the editor calls it when no widget is held.
  void EndGesture();
  bool gestureOpen() const { return !_pending.empty(); }
  bool Undo();
  bool Redo();
  const CommandStack& history() const { return _history; }

  bool IsDirty(const Engine::Object& assetOrComponent) const;
  bool IsDirtyAt(const std::string& path) const { return _dirty.count(path) != 0; }
  bool anyDirty() const { return !_dirty.empty(); }
  std::size_t dirtyCount() const { return _dirty.size(); }
  // Writes every changed asset atomically. False, with what failed in `error`, when a file could not be written; the
  // others are written and the failed ones stay marked.
  bool SaveAll(std::string* error);

  // A new asset file of the registered type `typeName`, named `defaultName` (or "<defaultName> 1", ... when taken)
  // in `folder` (a content path), written at once and listed; creating it is an undo step. Raises Engine::Error.
  Engine::DataAsset& Create(std::string_view typeName, std::string_view folder, std::string_view defaultName);

  // Counts every change of the loaded data (edits, undo, redo), so views and the preview know when to refresh.
  std::uint64_t revision() const { return _revision; }

  // The asset as its file would hold it now.
  Engine::Json Snapshot(const Engine::DataAsset& asset) const;

 private:
  Engine::Json Snapshot(const AssetFile& file) const;
  void Save(const AssetFile& file);
  void Load(AssetFile& file);
  void Apply(const AssetState& state);
  void Refresh(const std::string& path);
  AssetFile* MutableFileAt(std::string_view path);

  std::filesystem::path _root;
  const Engine::TypeRegistry& _types;
  Engine::ProjectSettings _settings;
  const Engine::LayerNames& _layers;
  std::unique_ptr<Engine::AssetDatabase> _database;
  std::vector<AssetFile> _files;
  std::vector<std::string> _templates;
  CommandStack _history;
  std::map<std::string, Engine::Json> _saved;
  std::set<std::string> _dirty;
  // The open undo step: each touched asset as it was before it.
  std::vector<AssetState> _pending;
  std::string _pendingLabel;
  std::uint64_t _revision = 0;
};

template <class T>
std::vector<T*> ContentProject::AssetsOf() const {
  std::vector<T*> result;
  for (const AssetFile& file : _files) {
    if (file.asset != nullptr && !file.removed) {
      if (auto* typed = dynamic_cast<T*>(file.asset)) {
        result.push_back(typed);
      }
    }
  }
  return result;
}

}  // namespace Editor
