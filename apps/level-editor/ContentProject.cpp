/*
 * Keeps the live assets beside two sets of JSON snapshots: the saved state in `_saved` and the
 * state before the open edit in `_pending`. Change takes the snapshot and runs the edit;
 * EndGesture compares it with the result, updates the unsaved marks and pushes one command to the
 * history. Undo and Redo read stored states back into the same live objects, so pointers to assets
 * stay valid. Entries in `_files` can move when the list grows or is sorted, so pointers to them
 * are for short use only.
 */
#include "apps/level-editor/ContentProject.h"

#include <algorithm>

#include "engine/assets/AtomicFile.h"
#include "engine/assets/ContentFile.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/ObjectWriter.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/assets/WriteContext.h"
#include "engine/core/Log.h"

namespace Editor {
namespace {

// A missing or unreadable project.json gives default settings, so the project still opens; only
// the failed load is logged.
Engine::ProjectSettings LoadProjectSettings(const std::filesystem::path& root) {
  std::error_code ec;
  if (!std::filesystem::exists(root / "project.json", ec)) {
    return {};
  }
  try {
    return Engine::ProjectSettings::Load(root / "project.json", "project.json");
  } catch (const Engine::LoadError& e) {
    Engine::Log::Error("{}", e.what());
    return {};
  }
}

// An object template holds one object: no asset type, no scene's object list, and what only objects have.
bool IsObjectTemplate(const Engine::Json& json) {
  return json.is_object() && !json.contains("type") && !json.contains("objects") &&
         (json.contains("components") || json.contains("children") || json.contains("template"));
}

// The registered type a JSON file says it holds; empty for a file that is no data asset (a scene, a template).
std::string DeclaredType(const Engine::Json& json) {
  if (!json.is_object()) {
    return {};
  }
  auto type = json.find("type");
  // A "type" that is not a string counts as none.
  return type != json.end() && type->is_string() ? type->get<std::string>() : std::string();
}

}  // namespace

ContentProject::ContentProject(std::filesystem::path contentRoot)
    : ContentProject(std::move(contentRoot), Engine::TypeRegistry::Shared()) {}

// `_layers` refers to the layers inside `_settings`, so `_settings` must stay declared before it;
// the database is made once both exist.
ContentProject::ContentProject(std::filesystem::path contentRoot, const Engine::TypeRegistry& types)
    : _root(std::move(contentRoot)), _types(types), _settings(LoadProjectSettings(_root)), _layers(_settings.layers) {
  _database = std::make_unique<Engine::AssetDatabase>(_root, _layers, _types);
  Scan();
}

ContentProject::~ContentProject() = default;

void ContentProject::Scan() {
  std::vector<std::string> found;
  std::error_code ec;
  // Directory errors go to `ec` and end the walk, so a missing root gives an empty list instead of
  // an exception.
  for (auto it = std::filesystem::recursive_directory_iterator(_root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") {
      found.push_back(it->path().lexically_relative(_root).generic_string());
    }
  }
  std::sort(found.begin(), found.end());
  _templates.clear();
  for (const std::string& path : found) {
    AssetFile* known = MutableFileAt(path);
    // A loaded asset is not read again, so a rescan keeps its unsaved edits.
    if (known != nullptr && known->asset != nullptr) {
      continue;
    }
    AssetFile file;
    file.path = path;
    try {
      const Engine::Json json = Engine::ReadJsonFile(Engine::ContentFile(_root, path), path);
      if (IsObjectTemplate(json)) {
        _templates.push_back(path);
      }
      file.type = DeclaredType(json);
      // When a tracked component's file names no type, this also leaves its entry in `_files` as
      // it is.
      if (file.type.empty()) {
        continue;  // scenes, templates, the scene list: no data asset to edit
      }
    } catch (const Engine::LoadError& e) {
      // Unreadable JSON may well be a data asset a designer broke: say so rather than hide it.
      file.errorField = e.jsonPath();
      file.errorMessage = e.message();
      file.error = e.what();
      Engine::Log::Error("{}", e.what());
    }
    if (file.error.empty()) {
      Load(file);
    }
    if (known != nullptr) {
      *known = std::move(file);
    } else {
      _files.push_back(std::move(file));
    }
  }
  std::sort(_files.begin(), _files.end(), [](const AssetFile& a, const AssetFile& b) { return a.path < b.path; });
}

void ContentProject::Load(AssetFile& file) {
  try {
    file.asset = &_database->LoadAsset(file.path);
    // The baseline is a snapshot of the loaded object, not the file's own text, so different
    // formatting on disk does not count as an unsaved change.
    _saved[file.path] = Snapshot(*file.asset);
  } catch (const Engine::LoadError& e) {
    file.asset = nullptr;
    file.errorField = e.jsonPath();
    file.errorMessage = e.message();
    file.error = e.what();
    Engine::Log::Error("{}", e.what());
  }
}

ContentProject::AssetFile* ContentProject::MutableFileAt(std::string_view path) {
  auto it = std::find_if(_files.begin(), _files.end(), [&](const AssetFile& f) { return f.path == path; });
  return it != _files.end() ? &*it : nullptr;
}

const ContentProject::AssetFile* ContentProject::FileAt(std::string_view path) const {
  return const_cast<ContentProject*>(this)->MutableFileAt(path);
}

const ContentProject::AssetFile* ContentProject::FileOf(const Engine::Object& assetOrComponent) const {
  // Matches by address, so a copy of an asset is not found.
  auto it = std::find_if(_files.begin(), _files.end(), [&](const AssetFile& f) {
    return f.asset == &assetOrComponent || f.component == &assetOrComponent;
  });
  return it != _files.end() ? &*it : nullptr;
}

std::size_t ContentProject::errorCount() const {
  return static_cast<std::size_t>(
      std::count_if(_files.begin(), _files.end(), [](const AssetFile& f) { return !f.error.empty(); }));
}

Engine::Json ContentProject::Snapshot(const Engine::DataAsset& asset) const {
  return Engine::ObjectWriter(_types).WriteDataAsset(asset, _layers, _database.get());
}

Engine::Json ContentProject::Snapshot(const AssetFile& file) const {
  if (file.component != nullptr) {
    const Engine::WriteContext context(_layers, _database.get(), file.componentScope);
    return Engine::ObjectWriter(_types).WriteComponent(*file.component, context);
  }
  return file.asset != nullptr ? Snapshot(*file.asset) : Engine::Json();
}

// The component and scope are kept as plain pointers, so they must outlive their use through this
// entry. Each call takes the present fields as the saved state and clears the unsaved mark, so it
// belongs before the first edit.
void ContentProject::TrackComponent(const std::string& path, Engine::Component& component, std::string pointer,
                                    const Engine::SceneObject& scope) {
  AssetFile* file = MutableFileAt(path);
  if (file == nullptr) {
    _files.push_back({});
    file = &_files.back();
  }
  file->path = path;
  file->type = _types.FindFor(component) != nullptr ? _types.FindFor(component)->name() : "component";
  file->component = &component;
  file->componentPointer = std::move(pointer);
  file->componentScope = &scope;
  _saved[path] = Snapshot(*file);
  _dirty.erase(path);
}

// For an object that is not listed, `change` is not run at all. Otherwise only the first change to
// a path within a gesture takes a snapshot, and the first non-empty label names the step. A value
// dragged from 1 to 5 over ten frames can make ten calls but leaves one `_pending` entry, holding
// 1.
void ContentProject::Change(Engine::Object& assetOrComponent, std::string_view label,
                            const std::function<void()>& change) {
  const AssetFile* file = FileOf(assetOrComponent);
  if (file == nullptr) {
    return;
  }
  const std::string& path = file->path;
  const bool touched =
      std::any_of(_pending.begin(), _pending.end(), [&](const AssetState& s) { return s.path == path; });
  if (!touched) {
    // Has to be taken before change() runs, because the edit is made in place.
    _pending.push_back({path, Snapshot(*file)});
  }
  if (_pendingLabel.empty()) {
    _pendingLabel = std::string(label);
  }
  change();
  ++_revision;
}

void ContentProject::EndGesture() {
  if (_pending.empty()) {
    return;
  }
  EditCommand command;
  command.label = std::move(_pendingLabel);
  for (AssetState& before : _pending) {
    const AssetFile* file = FileAt(before.path);
    Engine::Json after = file != nullptr ? Snapshot(*file) : Engine::Json();
    // A gesture that ends where it began leaves no undo step. Both lists grow together, so the
    // same index names the same file in each.
    if (after != before.json) {
      command.after.push_back({before.path, std::move(after)});
      command.before.push_back(std::move(before));
    }
  }
  _pending.clear();
  _pendingLabel.clear();
  if (!command.after.empty()) {
    for (const AssetState& s : command.after) {
      Refresh(s.path);
    }
    _history.Push(std::move(command));
  }
}

bool ContentProject::Undo() {
  // Closes an open edit first, so that it becomes the step being undone instead of staying pending
  // over an older state.
  EndGesture();
  const EditCommand* command = _history.Undo();
  if (command == nullptr) {
    return false;
  }
  for (const AssetState& state : command->before) {
    Apply(state);
  }
  return true;
}

bool ContentProject::Redo() {
  // If an open edit changed something, closing it pushes a command, which clears the redo side and
  // leaves nothing to redo.
  EndGesture();
  const EditCommand* command = _history.Redo();
  if (command == nullptr) {
    return false;
  }
  for (const AssetState& state : command->after) {
    Apply(state);
  }
  return true;
}

// A component or asset has its fields read back in place. For an asset, a null state deletes the
// file and marks the entry removed, while a real state for a removed entry also writes the file
// again, which is how a creation is redone. An entry with no live object is skipped.
void ContentProject::Apply(const AssetState& state) {
  AssetFile* file = MutableFileAt(state.path);
  if (file == nullptr || (file->asset == nullptr && file->component == nullptr)) {
    return;
  }
  std::error_code ec;
  if (file->component != nullptr) {
    const Engine::TypeInfo* info = _types.FindFor(*file->component);
    Engine::ReadContext context(state.path, _layers, _database.get());
    info->fields().ReadObject(info->Self(*file->component), state.json, context, info->name(), {"type", "enabled"});
  } else if (state.json.is_null()) {
    // Taking back the creation of an asset: its file goes, the object stays for a redo.
    std::filesystem::remove(_root / state.path, ec);
    file->removed = true;
  } else {
    const Engine::TypeInfo* info = _types.FindFor(*file->asset);
    Engine::ReadContext context(state.path, _layers, _database.get());
    info->fields().ReadObject(info->Self(*file->asset), state.json, context, info->name(), {"type", "name"});
    if (auto name = state.json.find("name"); name != state.json.end() && name->is_string()) {
      file->asset->SetName(name->get<std::string>());
    }
    if (file->removed) {
      Engine::WriteFileAtomically(_root / state.path, Engine::FormatJson(state.json));
      file->removed = false;
      _saved[state.path] = state.json;
    }
  }
  ++_revision;
  Refresh(state.path);
}

void ContentProject::Refresh(const std::string& path) {
  const AssetFile* file = FileAt(path);
  auto saved = _saved.find(path);
  // With a saved value of 3, an edit to 5 sets the mark and an undo back to 3 clears it. A removed
  // entry is not loaded(), so it loses its mark.
  const bool dirty = file != nullptr && file->loaded() && (saved == _saved.end() || Snapshot(*file) != saved->second);
  if (dirty) {
    _dirty.insert(path);
  } else {
    _dirty.erase(path);
  }
}

bool ContentProject::IsDirty(const Engine::Object& assetOrComponent) const {
  const AssetFile* file = FileOf(assetOrComponent);
  return file != nullptr && _dirty.count(file->path) != 0;
}

void ContentProject::Save(const AssetFile& file) {
  if (file.component == nullptr) {
    _database->Save(*file.asset);
    return;
  }
  // Only the component's entry changes; the rest of the file (other objects, instances, placement) stays as written.
  Engine::Json json = Engine::ReadJsonFile(Engine::ContentFile(_root, file.path), file.path);
  const Engine::Json::json_pointer pointer(file.componentPointer);
  // The file is read afresh from disk, so the entry may have gone since the component was tracked;
  // the error is raised before anything is written.
  if (!json.contains(pointer) || !json[pointer].is_object()) {
    throw Engine::Error(file.path + " no longer holds the component at " + file.componentPointer);
  }
  json[pointer] = Snapshot(file);
  Engine::WriteFileAtomically(_root / file.path, Engine::FormatJson(json));
}

bool ContentProject::SaveAll(std::string* error) {
  // `_dirty` is updated when a gesture closes, so changes in an open one could otherwise be
  // missed.
  EndGesture();
  std::string failures;
  // Walks a copy, because a successful save erases its path from `_dirty`.
  for (const std::string& path : std::vector<std::string>(_dirty.begin(), _dirty.end())) {
    const AssetFile* file = FileAt(path);
    try {
      Save(*file);
      // The baseline moves only after Save returns, so a throw leaves the asset marked as unsaved.
      _saved[path] = Snapshot(*file);
      _dirty.erase(path);
      Engine::Log::Info("Saved {}", path);
    } catch (const std::exception& e) {
      failures += (failures.empty() ? "" : "\n") + std::string(e.what());
      Engine::Log::Error("{} was not saved: {}", path, e.what());
    }
  }
  if (error != nullptr) {
    *error = failures;
  }
  return failures.empty();
}

Engine::DataAsset& ContentProject::Create(std::string_view typeName, std::string_view folder,
                                          std::string_view defaultName) {
  EndGesture();
  const Engine::TypeInfo* info = _types.Find(typeName);
  if (info == nullptr || info->kind() != Engine::TypeInfo::Kind::DataAsset) {
    throw Engine::Error("There is no data asset type '" + std::string(typeName) + "'");
  }
  const std::string base = _database->Normalise(folder.empty() ? std::string_view(".") : folder, nullptr);
  std::string name(defaultName);
  std::string path;
  std::error_code ec;
  // With "Level" taken, the next names tried are "Level 1" and "Level 2". The list is checked
  // besides the disk because an undone creation has no file but still holds its entry.
  for (int n = 1;; ++n) {
    path = (std::filesystem::path(base) / (name + ".json")).lexically_normal().generic_string();
    if (!std::filesystem::exists(_root / path, ec) && FileAt(path) == nullptr) {
      break;
    }
    name = std::string(defaultName) + " " + std::to_string(n);
  }
  // This object only supplies the content of the first file; the asset returned is the one the
  // database then loads from that file.
  std::unique_ptr<Engine::DataAsset> fresh = info->CreateAsset();
  fresh->SetName(name);
  const Engine::Json json = Engine::ObjectWriter(_types).WriteDataAsset(*fresh, _layers, _database.get());
  std::filesystem::create_directories((_root / path).parent_path(), ec);
  Engine::WriteFileAtomically(_root / path, Engine::FormatJson(json));
  AssetFile file;
  file.path = path;
  file.type = info->name();
  Load(file);
  if (file.asset == nullptr) {
    throw Engine::Error(file.error);
  }
  // Refers to the asset itself, not to its entry, so the move and the sort below do not affect it.
  Engine::DataAsset& created = *file.asset;
  _files.push_back(std::move(file));
  std::sort(_files.begin(), _files.end(), [](const AssetFile& a, const AssetFile& b) { return a.path < b.path; });
  // Pushed directly, since Change works only on objects already listed; the null `before` state
  // makes undo delete the file.
  _history.Push({"Create " + path, {{path, Engine::Json()}}, {{path, json}}});
  ++_revision;
  Engine::Log::Info("Created {}", path);
  return created;
}

}  // namespace Editor
