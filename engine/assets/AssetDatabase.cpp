/*
 * Reads template and asset files on first request and returns the same object for later ones. The
 * public loaders pass through the private Load, which normalises the path, looks in `_entries` and
 * otherwise calls ReadTemplate or ReadAsset. Both readers register their object before reading its
 * fields, so a file met again through a reference is found and not read twice. Nested reads share
 * `_depth` and `_uncommitted`, which lets the outermost Transaction decide what stays. `_entries`
 * and `_paths` describe the same objects from two sides and have to change together.
 */
#include "engine/assets/AssetDatabase.h"

#include "engine/assets/AtomicFile.h"
#include "engine/assets/ContentFile.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/ObjectReader.h"
#include "engine/assets/ObjectWriter.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/ReferenceTable.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/ObjectTemplate.h"

namespace Engine {
namespace {

// A load that failed inside another file also says where it was asked for.
[[noreturn]] void Rethrow(const LoadError& e, const ReadContext& from) {
  // The error keeps the file and position where it arose; each referring file on the way out adds
  // its own place to the message.
  const std::string where = from.path().empty() ? from.file() : from.file() + " at " + from.path();
  throw LoadError(e.file(), e.jsonPath(), e.message() + " (referenced from " + where + ")");
}

std::string StemOf(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

}  // namespace

AssetDatabase::AssetDatabase(std::filesystem::path contentRoot, LayerNames layers)
    : AssetDatabase(std::move(contentRoot), std::move(layers), TypeRegistry::Shared()) {}

AssetDatabase::AssetDatabase(std::filesystem::path contentRoot, LayerNames layers, const TypeRegistry& types)
    : _contentRoot(std::move(contentRoot)), _layers(std::move(layers)), _types(types) {}

AssetDatabase::~AssetDatabase() = default;

AssetDatabase::Transaction::~Transaction() {
  // An inner transaction decides nothing, committed or not. If A loads B, B's end takes the depth
  // from 2 to 1 and B stays listed; should A then fail, the depth reaches 0 and B is dropped as
  // well.
  if (--_db._depth > 0) {
    return;
  }
  if (!_committed) {
    // A path may already be gone because its reader dropped it on failure; Forget ignores such a
    // path.
    for (const std::string& path : _db._uncommitted) {
      _db.Forget(path);
    }
  }
  _db._uncommitted.clear();
}

// The result is the key of `_entries`, so "templates/../templates/Wall.json" and
// "templates/Wall.json" share one entry. The check works on the text alone and touches no file;
// links are resolved later, in FileOf.
std::string AssetDatabase::Normalise(std::string_view contentPath, const ReadContext* from) const {
  auto fail = [&](const std::string& message) {
    if (from != nullptr) {
      from->Fail(message);
    }
    throw LoadError(std::string(contentPath), "", message);
  };
  const std::filesystem::path path(contentPath);
  if (contentPath.empty()) {
    fail("expected a content path such as \"templates/Wall.json\", got an empty string");
  }
  if (path.is_absolute()) {
    fail("expected a path inside the content folder, got the absolute path '" + std::string(contentPath) + "'");
  }
  const std::filesystem::path normal = path.lexically_normal();
  // After normalising, a ".." that could not be cancelled stands at the front: "a/../../b" becomes
  // "../b" and is refused, while "a/../b" becomes "b".
  if (normal.empty() || *normal.begin() == "..") {
    fail("the path '" + std::string(contentPath) + "' leaves the content folder");
  }
  return normal.generic_string();
}

std::filesystem::path AssetDatabase::FileOf(const std::string& normalisedPath) const {
  return ContentFile(_contentRoot, normalisedPath);
}

AssetDatabase::Entry* AssetDatabase::Find(const std::string& path) {
  auto it = _entries.find(path);
  return it != _entries.end() ? &it->second : nullptr;
}

void AssetDatabase::Forget(const std::string& path) {
  auto it = _entries.find(path);
  if (it == _entries.end()) {
    return;
  }
  // Must come before the entry is erased, as that destroys the object whose address is the key
  // here. The casts give both kinds the Object address that PathOf looks up.
  _paths.erase(it->second.objectTemplate ? static_cast<const Object*>(it->second.objectTemplate.get())
                                         : static_cast<const Object*>(it->second.asset.get()));
  _entries.erase(it);
}

// Looks the template up by address. A template that this database does not hold counts as not
// loading.
bool AssetDatabase::IsLoading(const ObjectTemplate& t) const {
  auto path = _paths.find(&t);
  if (path == _paths.end()) {
    return false;
  }
  auto entry = _entries.find(path->second);
  return entry != _entries.end() && entry->second.loading;
}

const std::string* AssetDatabase::PathOf(const Object& asset) const {
  auto it = _paths.find(&asset);
  return it != _paths.end() ? &it->second : nullptr;
}

// `slot` picks the Entry member for the wanted kind. An entry whose slot is empty holds the other
// kind, which is an error, not a reason to read the file again. A hit is returned even while its
// file is still being read, so callers that need a finished template have to ask IsLoading.
template <class T>
T& AssetDatabase::Load(std::string_view contentPath, const ReadContext* from, std::unique_ptr<T> Entry::*slot,
                       std::string_view kind, std::string_view otherKind,
                       T& (AssetDatabase::*read)(const std::string&)) {
  const std::string path = Normalise(contentPath, from);
  if (Entry* e = Find(path)) {
    if (!(e->*slot)) {
      const std::string expected = "expected " + std::string(kind) + ", but ";
      if (from == nullptr) {
        throw LoadError(path, "", expected + "this file is " + std::string(otherKind));
      }
      from->Fail(expected + "'" + path + "' is " + std::string(otherKind));
    }
    return *(e->*slot);
  }
  // With no referring field there is no place to add, so errors pass unchanged.
  if (from == nullptr) {
    return (this->*read)(path);
  }
  try {
    return (this->*read)(path);
  } catch (const LoadError& e) {
    Rethrow(e, *from);
  }
}

ObjectTemplate& AssetDatabase::LoadTemplate(std::string_view contentPath) {
  return Load(contentPath, nullptr, &Entry::objectTemplate, "an object template", "a data asset",
              &AssetDatabase::ReadTemplate);
}

ObjectTemplate& AssetDatabase::LoadTemplate(std::string_view contentPath, const ReadContext& from) {
  return Load(contentPath, &from, &Entry::objectTemplate, "an object template", "a data asset",
              &AssetDatabase::ReadTemplate);
}

DataAsset& AssetDatabase::LoadAsset(std::string_view contentPath) {
  return Load(contentPath, nullptr, &Entry::asset, "a data asset", "an object template", &AssetDatabase::ReadAsset);
}

DataAsset& AssetDatabase::LoadAsset(std::string_view contentPath, const ReadContext& from) {
  return Load(contentPath, &from, &Entry::asset, "a data asset", "an object template", &AssetDatabase::ReadAsset);
}

// The file is found through the object's address, so a copy of a loaded asset is refused even if
// its contents are equal.
void AssetDatabase::Save(const DataAsset& asset) const {
  const std::string* path = PathOf(asset);
  if (path == nullptr) {
    throw Error("The asset '" + asset.name() + "' was not loaded from the content folder and has no file to go to");
  }
  const Json json = ObjectWriter(_types).WriteDataAsset(asset, _layers, this);
  WriteFileAtomically(FileOf(*path), FormatJson(json));
}

ObjectTemplate& AssetDatabase::ReadTemplate(const std::string& path) {
  Transaction transaction(*this);
  const Json json = ReadJsonFile(FileOf(path), path);
  if (json.is_object() && json.contains("type")) {
    throw LoadError(path, "/type", "expected an object template, but this file has a \"type\" like a data asset");
  }
  std::string name;
  {
    // The name is read ahead of everything else because the ObjectTemplate is constructed with it,
    // and the object must exist before it can be registered.
    ReadContext naming(path, _layers, this);
    name = ObjectReader::NameOf(*this, naming, json);
  }
  // Nested loads may add entries while this one is in use. The reference stays valid because a
  // std::map does not move its elements.
  Entry& entry = _entries[path];
  entry.objectTemplate = std::make_unique<ObjectTemplate>(name);
  ObjectTemplate& result = *entry.objectTemplate;
  _paths[&result] = path;
  _uncommitted.push_back(path);
  try {
    // Collects references during the read and resolves them once the whole tree is there, so one
    // may point to an object further down the file.
    ReferenceTable references(result.root(), true);
    ReadContext context(path, _layers, this, &references);
    ObjectReader reader(*this, context, result);
    reader.Read(json, result.root());
    references.ResolveAll(path);
  } catch (...) {
    // Dropped right here because a nested Transaction does nothing on its own. Until the outermost
    // one ended, another load could otherwise find the half-read template.
    Forget(path);
    throw;
  }
  // From here on IsLoading answers false.
  entry.loading = false;
  transaction.Commit();
  return result;
}

DataAsset& AssetDatabase::ReadAsset(const std::string& path) {
  Transaction transaction(*this);
  const Json json = ReadJsonFile(FileOf(path), path);
  ReadContext context(path, _layers, this);
  if (!json.is_object()) {
    context.Expected("a data asset {\"type\": ..., \"name\": ..., <fields>}", json);
  }
  auto type = json.find("type");
  if (type == json.end()) {
    context.Fail("a data asset file needs a \"type\"");
  }
  // A type that is not a string, is not registered or is not a data asset ends in the same error,
  // which lists the valid names.
  const TypeInfo* info = type->is_string() ? _types.Find(type->get<std::string>()) : nullptr;
  if (info == nullptr || info->kind() != TypeInfo::Kind::DataAsset) {
    // While `scope` lives, errors point at "type" and not at the whole file.
    auto scope = context.At("type");
    context.Expected("a data asset type (registered: " + _types.Names(TypeInfo::Kind::DataAsset) + ")", *type);
  }
  // Without a "name" the asset is called after its file: "data/Level3.json" gives "Level3".
  std::string name = StemOf(path);
  if (auto n = json.find("name"); n != json.end()) {
    auto scope = context.At("name");
    if (!n->is_string()) {
      context.Expected("a string", *n);
    }
    name = n->get<std::string>();
  }
  Entry& entry = _entries[path];
  entry.asset = info->CreateAsset();
  DataAsset& result = *entry.asset;
  result.SetName(name);
  // Registered before the fields are read and dropped again on failure, in the same order as in
  // ReadTemplate.
  _paths[&result] = path;
  _uncommitted.push_back(path);
  try {
    info->fields().ReadObject(info->Self(result), json, context, info->name(), {"type", "name"});
  } catch (...) {
    Forget(path);
    throw;
  }
  entry.loading = false;
  transaction.Commit();
  return result;
}

}  // namespace Engine
