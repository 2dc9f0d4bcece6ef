#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/LayerNames.h"
#include "engine/assets/LoadError.h"
#include "engine/core/DataAsset.h"
#include "engine/core/SceneObject.h"

namespace Engine {

class Object;
class ObjectTemplate;
class ReadContext;
class TypeRegistry;

// The object templates and data assets loaded from the content folder, each once, by content path
// ("templates/Debris.json"). They live as long as the database, across scene loads.
//
// Content paths are relative to the content folder and cannot leave it. Loads group into transactions: when the
// outermost one fails, everything it loaded is dropped again, so a bad file leaves nothing half-loaded behind.
class AssetDatabase {
 public:
  AssetDatabase(std::filesystem::path contentRoot, LayerNames layers);
  AssetDatabase(std::filesystem::path contentRoot, LayerNames layers, const TypeRegistry& types);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  const std::filesystem::path& contentRoot() const { return _contentRoot; }
  const LayerNames& layers() const { return _layers; }
  const TypeRegistry& types() const { return _types; }

  // Raise LoadError for a missing or bad file (naming that file, or `from` for a path that cannot be a content path).
  ObjectTemplate& LoadTemplate(std::string_view contentPath);
  ObjectTemplate& LoadTemplate(std::string_view contentPath, const ReadContext& from);
  DataAsset& LoadAsset(std::string_view contentPath);
  DataAsset& LoadAsset(std::string_view contentPath, const ReadContext& from);
  template <class T>
  T& Load(std::string_view contentPath);

  // Writes a data asset this database loaded back to its file (atomically); the level generator stores its results
  // this way. Raises Error.
  void Save(const DataAsset& asset) const;

  // True while the template's own file is being read (instancing it then would never end).
  bool IsLoading(const ObjectTemplate& t) const;
  // The content path an asset was loaded from; none for objects this database does not hold.
  const std::string* PathOf(const Object& asset) const;
  // The normalised content path; raises LoadError at `from` when the path is absolute or leaves the folder.
  std::string Normalise(std::string_view contentPath, const ReadContext* from) const;
  // The file of a normalised content path, links resolved; raises LoadError when it lies outside the content folder.
  std::filesystem::path FileOf(const std::string& normalisedPath) const;
  std::size_t count() const { return _entries.size(); }

  class Transaction {
   public:
    explicit Transaction(AssetDatabase& db) : _db(db) { ++_db._depth; }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() { _committed = true; }

   private:
    AssetDatabase& _db;
    bool _committed = false;
  };

 private:
  struct Entry {
    std::unique_ptr<ObjectTemplate> objectTemplate;
    std::unique_ptr<DataAsset> asset;
    bool loading = true;
  };
  Entry* Find(const std::string& path);
  void Forget(const std::string& path);
  ObjectTemplate& ReadTemplate(const std::string& path);
  DataAsset& ReadAsset(const std::string& path);
  // The file of one kind at `contentPath`, read now when it is not loaded yet; `from` (none at the top) is the field
  // that refers to it, named in errors.
  template <class T>
  T& Load(std::string_view contentPath, const ReadContext* from, std::unique_ptr<T> Entry::*slot, std::string_view kind,
          std::string_view otherKind, T& (AssetDatabase::*read)(const std::string&));

  std::filesystem::path _contentRoot;
  LayerNames _layers;
  const TypeRegistry& _types;
  std::map<std::string, Entry, std::less<>> _entries;
  std::map<const Object*, std::string> _paths;
  std::vector<std::string> _uncommitted;
  int _depth = 0;
};

template <class T>
T& AssetDatabase::Load(std::string_view contentPath) {
  DataAsset& asset = LoadAsset(contentPath);
  if (auto* typed = dynamic_cast<T*>(&asset)) {
    return *typed;
  }
  throw LoadError(std::string(contentPath), "",
                  "expected a " + std::string(Detail::DemangledName(typeid(T))) + " asset, but it is a " +
                      std::string(Detail::DemangledName(typeid(asset))));
}

}  // namespace Engine
